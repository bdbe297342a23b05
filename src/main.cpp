// Program entry. The program has no command-line options of its own: the arguments go to
// the application object unchanged, and the start-up's result is the exit code.

#include "ui/startup.h"

#include <QByteArray>
#include <QtGlobal>

int main(int argc, char** argv) {
#ifdef __MINGW32__
    // Regular expressions are matched without Qt's just-in-time compiler. Its matcher keeps
    // a thread_local stack, which the mingw-w64 run-time destroys after the thread's storage
    // was freed: once a scan's thread had matched an expression, the heap was damaged at
    // that thread's end and the program hung at its exit.
    qputenv("QT_ENABLE_REGEXP_JIT", QByteArrayLiteral("0"));
#endif
    return keelgate::run_program(argc, argv);
}
