#pragma once

#include "RuntimeException.h"

// The kinds of runtime error that the error cascade tells apart by name; each exists only so
// that handlers and the trace can tell the kinds apart.
#define NV_RUNTIME_KIND(Name, Base)                                                                          \
    class Name : public Base {                                                                               \
    public:                                                                                                  \
        using Base::Base;                                                                                    \
        const char* KindName() const noexcept override { return #Name; }                                     \
    }

NV_RUNTIME_KIND(IllegalCastException, RuntimeException);
NV_RUNTIME_KIND(KeyNotFoundException, RuntimeException);
NV_RUNTIME_KIND(OutOfBoundsException, RuntimeException);
NV_RUNTIME_KIND(TypeMismatchException, RuntimeException);
NV_RUNTIME_KIND(UnsupportedFormatException, RuntimeException);
// A drawing program ended before its picture (killed, crashed, out of memory): the document it
// drew may well be sound.
NV_RUNTIME_KIND(DrawingProgramEndedException, RuntimeException);
NV_RUNTIME_KIND(NilObjectException, RuntimeException);
NV_RUNTIME_KIND(KeyChainException, RuntimeException);
NV_RUNTIME_KIND(XMLException, RuntimeException);
NV_RUNTIME_KIND(XMLDOMException, XMLException);
NV_RUNTIME_KIND(XMLReaderException, XMLException);
// A file that cannot be created, opened, read or written.
NV_RUNTIME_KIND(IOException, RuntimeException);
// A file larger than its reader takes.
NV_RUNTIME_KIND(FileTooLargeException, IOException);
// The work was cancelled (its window closed, the program quits): it stopped before it changed
// anything, and nobody needs to be told.
NV_RUNTIME_KIND(CancelledException, RuntimeException);
// Code ran on a thread where it must not: a server request on the UI thread, say.
NV_RUNTIME_KIND(WrongThreadException, RuntimeException);
