// The floors for the start-up and idle figures: the least a Qt 6 Widgets
// program does to put up a window at the size and place the main window
// first shows (606 x 296, the panel without the log, at 310,228), plus what
// every window of that design must also do (Furnish, one file per floor):
//   timer_window.cpp     a 100 ms timer, as the main window polls its
//                        server: the floor for idle CPU
//   text_window.cpp      one line of text, which alone opens the font
//                        database
//   profiled_window.cpp  one line of text and the run of the system
//                        profiler: the floor for start-up
#include "bare_window.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(606, 296);
    window.move(310, 228);
    Furnish(window);
    window.show();
    return app.exec();
}
