// Renders one document into a fax job file and exits: the memory benchmark's child, whose
// peak resident size its parent reads.

#include "platform/FaxRenderer.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <document> <job file>\n", argv[0]);
        return 2;
    }
    // The renderer finds its drawing program beside this one.
    const QCoreApplication app(argc, argv);
    try {
        platform::FaxRenderer().Render(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
