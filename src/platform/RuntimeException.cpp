/*
 * Fills in an error's message and keeps its records, under a mutex because copies on different
 * threads share them.
 */
#include "RuntimeException.h"

RuntimeException::RuntimeException(const QString& message, int errorNumber)
    : mErrorNumber(errorNumber), mStack(platform::StackCapture::Current()),
      mTrace(std::make_shared<Trace>()) {
    SetMessage(message);
}

void RuntimeException::SetMessage(const QString& message) {
    mMessage = message;
    // what() points into these bytes, so a new message invalidates a pointer taken earlier.
    mWhat = message.toUtf8();
}

void RuntimeException::AppendRecord(const QString& record) {
    std::lock_guard guard(mTrace->mutex);
    mTrace->records << record;
}

QStringList RuntimeException::Records() const {
    std::lock_guard guard(mTrace->mutex);
    return mTrace->records;
}
