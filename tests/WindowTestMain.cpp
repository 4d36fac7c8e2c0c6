// The window tests run on Qt's offscreen platform unless told otherwise, with
// every error dialog answered OK.

#include "WindowFixture.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zarn Help"));
    platform::AnswerErrorDialogsForTesting(platform::DialogAnswer::Ok);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
