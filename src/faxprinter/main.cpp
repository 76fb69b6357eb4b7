// norvane-fax: the backend of the "Norvane Fax" print queue. cupsd runs it as root (its mode is
// 0700) with the job's user, whom the queue's policy has cupsd check by peer credentials. It
// puts each PDF job into "<spool>/<uid>", as that user, for the user's client to pick up.

#include "BackendStatus.h"
#include "FaxJobName.h"
#include "FaxSpoolFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kDefaultSpool = "/var/spool/norvane-fax";
constexpr const char* kPdfMagic = "%PDF-";

// The first bytes of the job, as many as the magic has or fewer when the job is shorter.
std::string ReadHead(int input) {
    std::string head;
    char buffer[8];
    const std::size_t wanted = std::strlen(kPdfMagic);
    while (head.size() < wanted) {
        const ssize_t got = read(input, buffer, wanted - head.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw BackendFailure(kBackendFailed, std::string("Cannot read the job: ") + std::strerror(errno));
        if (got == 0)
            break;
        head.append(buffer, static_cast<std::size_t>(got));
    }
    return head;
}

// Only the user whom cupsd authenticated: without the queue's policy any local user could name
// another in the job. cupsd passes the user it authenticated, and the uid the peer credentials
// gave, which it leaves out for root.
void CheckAuthenticated(const passwd& user) {
    const char* name = std::getenv("AUTH_USERNAME");
    const char* uid = std::getenv("AUTH_UID");
    const bool checked = name && std::strcmp(name, user.pw_name) == 0 &&
                         (uid ? std::to_string(user.pw_uid) == uid : user.pw_uid == 0);
    if (!checked)
        throw BackendFailure(kBackendCancel, std::string("The job's user ") + user.pw_name +
                                                 " was not authenticated by cupsd: the job is refused");
}

void BecomeUser(const passwd& user) {
    if (geteuid() == user.pw_uid && getegid() == user.pw_gid)
        return;
    if (setgroups(1, &user.pw_gid) != 0 || setresgid(user.pw_gid, user.pw_gid, user.pw_gid) != 0 ||
        setresuid(user.pw_uid, user.pw_uid, user.pw_uid) != 0)
        throw BackendFailure(kBackendFailed,
                             std::string("Cannot become the job's user: ") + std::strerror(errno));
}

int RunJob(const std::string& jobId, const std::string& userName, const std::string& title,
           const char* file) {
    const passwd* found = getpwnam(userName.c_str());
    if (!found)
        throw BackendFailure(kBackendCancel,
                             "The job's user " + userName + " is unknown: the job is refused");
    // The entry is static storage that the next look-up overwrites.
    const passwd user = *found;
    CheckAuthenticated(user);
    if (geteuid() != 0 && geteuid() != user.pw_uid)
        throw BackendFailure(kBackendFailed, "The backend must run as root: install it with mode 0700");
    const int input = file ? open(file, O_RDONLY | O_CLOEXEC) : STDIN_FILENO;
    if (input < 0)
        throw BackendFailure(kBackendFailed, std::string("Cannot open the job: ") + std::strerror(errno));
    const std::string head = ReadHead(input);
    if (head != kPdfMagic)
        throw BackendFailure(kBackendCancel, "The job is no PDF: the queue takes PDF jobs only");
    const char* spool = std::getenv("NORVANE_FAX_SPOOL");
    FaxSpoolFolder folder(spool && *spool ? spool : kDefaultSpool, user.pw_uid, user.pw_gid);
    BecomeUser(user);
    const std::string name = folder.Deliver(head, input, FaxJobName::FromTitle(title, "Job " + jobId), jobId);
    std::fprintf(stderr, "INFO: The job is waiting for the Norvane client of %s as \"%s\"\n", user.pw_name,
                 name.c_str());
    return kBackendOk;
}

} // namespace

int main(int argc, char** argv) {
    // cupsd gives a number; the id goes into file names.
    const auto numeric = [](const char* text) {
        return *text && std::strspn(text, "0123456789") == std::strlen(text);
    };
    // cupsd asks a backend without arguments for the devices it offers.
    if (argc == 1) {
        std::puts("direct norvane-fax:/ \"Norvane Fax\" \"Norvane Fax\"");
        return kBackendOk;
    }
    if (argc != 6 && argc != 7) {
        std::fprintf(stderr, "Usage: %s job-id user title copies options [file]\n", argv[0]);
        return kBackendFailed;
    }
    if (!numeric(argv[1])) {
        std::fprintf(stderr, "ERROR: The job id %s is no number\n", argv[1]);
        return kBackendFailed;
    }
    umask(077);
    try {
        return RunJob(argv[1], argv[2], argv[3], argc == 7 ? argv[6] : nullptr);
    } catch (const BackendFailure& failure) {
        std::fprintf(stderr, "ERROR: %s\n", failure.what());
        return failure.Status();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "ERROR: %s\n", failure.what());
        return kBackendFailed;
    }
}
