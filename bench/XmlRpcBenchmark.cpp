// Decoding and encoding a large XML-RPC reply (a queue of 50,000 structs) against the same
// bytes that scripts/bench hands Python's xmlrpc.client, and encoding a request that carries one
// 10 MB attachment, as a fax upload does.

#include "rpc/xmlrpc/XMLRPC_Binary.h"
#include "rpc/xmlrpc/XMLRPC_Message.h"
#include "rpc/xmlrpc/XMLRPC_ReplyReader.h"
#include "rpc/xmlrpc/XMLRPC_String.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// The file is read at the first call and its bytes kept for the whole process. A file that cannot
// be opened leaves the array empty, which HaveReply turns into a skipped run.
QByteArray Reply() {
    static const QByteArray bytes = [] {
        QFile file(QString::fromLocal8Bit(qgetenv("NV_BENCH_XMLRPC_REPLY")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    return bytes;
}

// The resident high-water mark in bytes, reset by ResetPeak.
double PeakResident() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The line gives kibibytes after its label: for "VmHWM:   2048 kB", substr(6) drops the
        // label, stod skips the blanks and stops at the unit, and 2048 * 1024 makes 2097152 bytes.
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) * 1024.0;
    }
    return 0;
}

void ResetPeak() {
    // Freed heap pages go back to the kernel first; otherwise they would still be resident and
    // count in the new mark. Writing 5 then lowers the mark to the current resident size.
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

bool HaveReply(benchmark::State& state) {
    if (Reply().isEmpty()) {
        state.SkipWithError("Set NV_BENCH_XMLRPC_REPLY to a reply file (scripts/bench does)");
        return false;
    }
    return true;
}

// Runs first, while the heap is fresh, so that memory freed by other runs does not hide the
// decoder's own peak.
void DecodePeakMemory(benchmark::State& state) {
    if (!HaveReply(state))
        return;
    const QByteArray reply = Reply();
    double peak = 0;
    for (auto _ : state) {
        ResetPeak();
        const double before = PeakResident();
        auto values = XMLRPC_ReplyReader(reply).Read();
        // Read while the decoded values are still alive, so the growth covers the result as well
        // as what the decoder used on the way.
        peak = PeakResident() - before;
        benchmark::DoNotOptimize(values);
    }
    state.counters["measure_MB"] = peak / 1e6;
    // The goal scales with the input: a reply of 10 MB allows 40 MB.
    state.counters["goal_MB"] = 4.0 * reply.size() / 1e6;
    state.counters["reply_MB"] = reply.size() / 1e6;
}

void Decode(benchmark::State& state) {
    if (!HaveReply(state))
        return;
    const QByteArray reply = Reply();
    for (auto _ : state) {
        auto values = XMLRPC_ReplyReader(reply).Read();
        benchmark::DoNotOptimize(values);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * reply.size());
    state.counters["goal_ratio"] = 25;
}

void Encode(benchmark::State& state) {
    if (!HaveReply(state))
        return;
    XMLRPC_Message message(QStringLiteral("cmdPutQueue"));
    // The reply is decoded once, ahead of the timed loop, so that only Serialize is measured.
    message.AddParam(XMLRPC_ReplyReader(Reply()).Read().result);
    for (auto _ : state) {
        QByteArray document = message.Serialize();
        benchmark::DoNotOptimize(document);
    }
    state.counters["goal_ratio"] = 10;
}

// The bytes that the peer builds too.
QByteArray Attachment() {
    constexpr qsizetype kBytes = 10 * 1000 * 1000;
    QByteArray bytes(kBytes, Qt::Uninitialized);
    for (qsizetype i = 0; i < kBytes; ++i)
        bytes[i] = char((i % 256 * 37 + 11) % 256);
    return bytes;
}

void EncodeAttachment(benchmark::State& state) {
    XMLRPC_Message message(QStringLiteral("cmdUploadFile"));
    message.AddParam_Dictionary(
        {{QStringLiteral("SessionID"), std::make_shared<XMLRPC_String>(QStringLiteral("s1"))},
         {QStringLiteral("FileName"), std::make_shared<XMLRPC_String>(QStringLiteral("fax.tif"))},
         {QStringLiteral("Data"), std::make_shared<XMLRPC_Binary>(Attachment())}});
    for (auto _ : state) {
        QByteArray document = message.Serialize();
        benchmark::DoNotOptimize(document);
    }
    // Counts the raw attachment bytes, not the size of the serialized document.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 10 * 1000 * 1000);
    state.counters["goal_ratio"] = 10;
}

} // namespace

BENCHMARK(DecodePeakMemory)->Name("xmlrpc-decode-memory")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Decode)->Name("xmlrpc-decode")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(Encode)->Name("xmlrpc-encode")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(EncodeAttachment)->Name("xmlrpc-encode-attachment")->Unit(benchmark::kMillisecond)->MinTime(1.0);
