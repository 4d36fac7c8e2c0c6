// The baseline for start-up and idle figures: the least a Qt 6 Widgets
// program does to put up a window, at the size and place the main window
// first shows (606 x 296, the panel without the log, at 310,228).
// Built a second time with BARE_WITH_TEXT, the window also shows one line
// of text, so that the fonts' share of a start-up can be told apart: the
// plain window never opens the font database.
#include <QApplication>
#include <QWidget>
#ifdef BARE_WITH_TEXT
#include <QLabel>
#endif

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(606, 296);
    window.move(310, 228);
#ifdef BARE_WITH_TEXT
    QLabel text(QStringLiteral("Your ID for this session:"), &window);
    text.move(16, 16);
#endif
    window.show();
    return app.exec();
}
