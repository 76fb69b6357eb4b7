/*
 * Opens the user's folder under the spool root and puts print jobs into it. The constructor, which
 * needs root's rights to make a missing folder and give it away, checks the folder and keeps its
 * descriptor in mFolder; Deliver then works relative to that descriptor. A job is first copied to
 * a hidden file, synced and closed, and only then gets its visible name. Failures leave as
 * BackendFailure, whose status tells a refused job from one that could not be handled.
 */
#include "FaxSpoolFolder.h"

#include "BackendStatus.h"
#include "FaxJobName.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kMaxNameAttempts = 10000;

// Reads errno, so it must run before any clean-up call that could change it.
std::string Failure(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// The job to the file, on disk before it gets its name.
void Copy(const std::string& head, int input, int output, const std::string& file) {
    const auto write_all = [&](const char* data, std::size_t size) {
        while (size > 0) {
            const ssize_t written = write(output, data, size);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                throw BackendFailure(kBackendFailed, Failure("Cannot write " + file));
            // write may take fewer bytes than asked; the loop goes on with the rest.
            data += written;
            size -= static_cast<std::size_t>(written);
        }
    };
    // The caller has already read these bytes from input, and a pipe cannot give them again, so
    // they go in first.
    write_all(head.data(), head.size());
    char buffer[65536];
    for (;;) {
        const ssize_t read_now = read(input, buffer, sizeof buffer);
        if (read_now < 0 && errno == EINTR)
            continue;
        if (read_now < 0)
            throw BackendFailure(kBackendFailed, Failure("Cannot read the job"));
        if (read_now == 0)
            break;
        write_all(buffer, static_cast<std::size_t>(read_now));
    }
    if (fsync(output) != 0)
        throw BackendFailure(kBackendFailed, Failure("Cannot write " + file));
}

// The user's folder, made under a hidden name and given to the user before it takes its name, so
// that the user's client never finds it as another user's.
void MakeFolder(int spool, const std::string& name, uid_t uid, gid_t gid) {
    const std::string made = '.' + name + '-' + std::to_string(getpid());
    if (mkdirat(spool, made.c_str(), 0700) != 0)
        throw BackendFailure(kBackendFailed, Failure("Cannot make the folder " + name));
    const int folder = openat(spool, made.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // mkdirat's mode is cut by the umask, and a setgid parent may add its bit. fchmod sets exactly
    // 0700, which the constructor demands of the folder afterwards.
    const bool given = folder >= 0 && fchown(folder, uid, gid) == 0 && fchmod(folder, 0700) == 0;
    // Kept because close may change errno. The message below takes this value when the folder
    // could not be given, and the rename's own errno otherwise.
    const int error = errno;
    if (folder >= 0)
        close(folder);
    // Another job of the user may have made it meanwhile.
    if (!given ||
        (renameat2(spool, made.c_str(), spool, name.c_str(), RENAME_NOREPLACE) != 0 && errno != EEXIST)) {
        const std::string message =
            std::string("Cannot make the folder ") + name + ": " + std::strerror(given ? errno : error);
        unlinkat(spool, made.c_str(), AT_REMOVEDIR);
        throw BackendFailure(kBackendFailed, message);
    }
    // After a successful rename this name is gone and the call does nothing. When another job was
    // first, it removes the spare, still empty folder.
    unlinkat(spool, made.c_str(), AT_REMOVEDIR);
}

} // namespace

FaxSpoolFolder::FaxSpoolFolder(const std::string& root, uid_t uid, gid_t gid) {
    const int spool = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (spool < 0)
        throw BackendFailure(kBackendFailed, Failure("No spool folder " + root));
    struct stat status {};
    // Users who could write to the root could put any folder in place of their neighbour's.
    if (fstat(spool, &status) != 0 || status.st_uid != 0 || (status.st_mode & (S_IWGRP | S_IWOTH))) {
        close(spool);
        throw BackendFailure(kBackendFailed, "The spool folder " + root + " is not root's alone");
    }
    const std::string name = std::to_string(uid);
    const std::string path = root + '/' + name;
    // Just a missing entry is made here; with any other error the openat below fails or the checks
    // after it decide.
    if (fstatat(spool, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT) {
        try {
            MakeFolder(spool, name, uid, gid);
        } catch (...) {
            close(spool);
            throw;
        }
    }
    // Opened anew even when just made, since another job's folder may have won the name. The owner
    // and mode are then read from this descriptor, so they belong to the very folder that Deliver
    // writes to.
    mFolder = openat(spool, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const int error = errno;
    close(spool);
    if (mFolder < 0) {
        // Failure reads errno, which close may have changed.
        errno = error;
        if (error == ELOOP)
            throw BackendFailure(kBackendCancel, path + " is a link: the job is refused");
        if (error == ENOTDIR)
            throw BackendFailure(kBackendCancel, path + " is no folder: the job is refused");
        throw BackendFailure(kBackendFailed, Failure("Cannot open " + path));
    }
    if (fstat(mFolder, &status) != 0)
        throw BackendFailure(kBackendFailed, Failure("Cannot read " + path));
    if (status.st_uid != uid)
        throw BackendFailure(kBackendCancel, path + " belongs to another user: the job is refused");
    // The client takes jobs from a folder of the user's alone, and others could rename or
    // remove them in any other.
    if ((status.st_mode & 07777) != 0700) {
        // Room for the four octal digits that 07777 allows and the final zero: 0755 is shown as
        // "0755".
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(status.st_mode & 07777));
        throw BackendFailure(kBackendCancel, path + " has the mode " + mode +
                                                 ", not 0700: the job is refused (chmod 0700 " + path + ")");
    }
}

FaxSpoolFolder::~FaxSpoolFolder() {
    if (mFolder >= 0)
        close(mFolder);
}

std::string FaxSpoolFolder::Deliver(const std::string& head, int input, const std::string& name,
                                    const std::string& jobId) {
    std::string part;
    int output = -1;
    // O_EXCL makes a new file or fails, so a file left under the same hidden name is skipped,
    // never overwritten. Any error but EEXIST would come back with the next name too and ends the
    // job at once.
    for (int attempt = 0; output < 0 && attempt < kMaxNameAttempts; ++attempt) {
        part = ".norvane-fax-" + jobId + '-' + std::to_string(getpid()) + '-' + std::to_string(attempt);
        output = openat(mFolder, part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (output < 0 && errno != EEXIST)
            throw BackendFailure(kBackendFailed, Failure("Cannot create " + part));
    }
    if (output < 0)
        throw BackendFailure(kBackendFailed, "No free name for the job's file");
    try {
        Copy(head, input, output, part);
    } catch (...) {
        close(output);
        unlinkat(mFolder, part.c_str(), 0);
        throw;
    }
    // close can still report a failed write, so the job gets its visible name only after it
    // succeeds. The descriptor is not closed a second time on failure.
    if (close(output) != 0) {
        const std::string message = Failure("Cannot write " + part);
        unlinkat(mFolder, part.c_str(), 0);
        throw BackendFailure(kBackendFailed, message);
    }
    // For the name "Invoice" this tries "Invoice.pdf", then "Invoice 2.pdf", "Invoice 3.pdf" and
    // so on.
    for (int attempt = 1; attempt <= kMaxNameAttempts; ++attempt) {
        const std::string file = FaxJobName::Candidate(name, attempt, "pdf");
        // Test and rename are one step: a separate look for a free name would let another job take
        // it in between.
        if (renameat2(mFolder, part.c_str(), mFolder, file.c_str(), RENAME_NOREPLACE) == 0)
            return file;
        int error = errno;
        // File systems without the no-replace rename: a link never replaces either.
        if (error == EINVAL || error == ENOSYS) {
            // The finished file has both names for a moment; removing the hidden one completes the
            // move.
            if (linkat(mFolder, part.c_str(), mFolder, file.c_str(), 0) == 0) {
                unlinkat(mFolder, part.c_str(), 0);
                return file;
            }
            error = errno;
        }
        // Another job of the user, or the user's own file, holds the name.
        if (error != EEXIST) {
            errno = error;
            const std::string message = Failure("Cannot name the job " + file);
            unlinkat(mFolder, part.c_str(), 0);
            throw BackendFailure(kBackendFailed, message);
        }
    }
    unlinkat(mFolder, part.c_str(), 0);
    throw BackendFailure(kBackendFailed, "Every name for the job is taken");
}
