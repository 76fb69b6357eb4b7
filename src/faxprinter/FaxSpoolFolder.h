#pragma once

#include <string>
#include <sys/types.h>

// The job user's folder under the spool root, "<root>/<uid>", open by descriptor so that
// nothing can swap it for a link once it is checked. Opened as root: the folder is made for
// the user when missing, and refused when it is a link, no folder, another user's or open to
// anyone but the user (any mode but 0700, which is what the user's client takes).
class FaxSpoolFolder {
public:
    FaxSpoolFolder(const std::string& root, uid_t uid, gid_t gid);
    ~FaxSpoolFolder();
    FaxSpoolFolder(const FaxSpoolFolder&) = delete;
    FaxSpoolFolder& operator=(const FaxSpoolFolder&) = delete;

    // After the switch to the job user: writes the head and the rest of input to a hidden
    // file, which then takes the first free candidate of the job's name, and answers that name.
    // The user's client never sees a partly written job.
    std::string Deliver(const std::string& head, int input, const std::string& name,
                        const std::string& jobId);

private:
    int mFolder = -1;
};
