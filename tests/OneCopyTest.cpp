// One copy per person: the lock that makes a copy the only one, and what the
// window says where there is no folder of the person's alone to keep it in.
// (Two real starts at once: tests/instance/two_starts.sh.)

#include "SingleInstance.h"
#include "WindowFixture.h"

#include <QDir>

#include <pwd.h>
#include <sys/stat.h>

namespace {

// A folder closed to everyone else, as a runtime folder is.
std::string PrivateFolder(const TempDir& dir)
{
    const std::string folder = dir / "runtime";
    mkdir(folder.c_str(), 0700);
    return folder;
}

} // namespace

TEST(OneCopy, TheHolderRunsAndALaterStartAsksItToComeForward)
{
    TempDir dir;
    const QString socket = QString::fromStdString(PrivateFolder(dir) + "/zarn-help-test");
    int shown = 0;
    {
        TInstanceLock first(socket);
        ASSERT_TRUE(first.TakeOrAskTheHolder());
        EXPECT_TRUE(first.Checked());
        TSingleInstance listening(socket);
        ASSERT_TRUE(listening.Listen([&] { ++shown; }));

        TInstanceLock later(socket);
        EXPECT_FALSE(later.TakeOrAskTheHolder()) << "a second copy would run";
        EXPECT_TRUE(WaitFor([&] { return shown == 1; })) << "the holder was not asked to come forward";
    }
    // The holder has ended: the next start is the one.
    TInstanceLock next(socket);
    EXPECT_TRUE(next.TakeOrAskTheHolder());
    EXPECT_TRUE(next.Checked());
    EXPECT_EQ(shown, 1);
}

// The holder's socket is the only thing it leaves in the folder while it
// runs, and goes with it; a file that took its path meanwhile is not its to
// remove.
TEST(OneCopy, TheHolderRemovesOnlyTheSocketItMade)
{
    TempDir dir;
    const std::string folder = PrivateFolder(dir);
    const std::string path = folder + "/zarn-help-test";
    const auto entries = [&] {
        QStringList names = QDir(QString::fromStdString(folder))
                                .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    };
    struct stat info {};
    {
        TSingleInstance listening(QString::fromStdString(path));
        ASSERT_TRUE(listening.Listen([] {}));
        ASSERT_EQ(lstat(path.c_str(), &info), 0);
        EXPECT_TRUE(S_ISSOCK(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        EXPECT_EQ(entries(), QStringList{"zarn-help-test"});
    }
    EXPECT_EQ(entries(), QStringList()) << "the socket was left behind";
    {
        TSingleInstance listening(QString::fromStdString(path));
        ASSERT_TRUE(listening.Listen([] {}));
        WriteFile(folder + "/other", "someone else's");
        ASSERT_EQ(rename((folder + "/other").c_str(), path.c_str()), 0);
    }
    EXPECT_EQ(ReadFile(path), "someone else's");
}

class OneCopyWindowTest : public WindowTest {};

// Neither the runtime folder nor the temporary folder the person's alone:
// the program runs without the check, and the log says so at every session.
TEST_F(OneCopyWindowTest, WithoutAFolderOfThePersonsAloneTheCheckIsOffAndTheLogSaysSo)
{
    const std::string open = dir / "open";
    mkdir(open.c_str(), 0755);
    chmod(open.c_str(), 0777);
    ScopedEnv runtime("XDG_RUNTIME_DIR", open);
    ScopedEnv temporary("TMPDIR", open);
    // Where Qt turns for a runtime folder when the given one is not private.
    const std::string fallback = open + "/runtime-" + getpwuid(getuid())->pw_name;
    mkdir(fallback.c_str(), 0755);
    chmod(fallback.c_str(), 0755);
    ASSERT_EQ(TSingleInstance::SocketPath(), QString());
    TInstanceLock lock;
    EXPECT_TRUE(lock.TakeOrAskTheHolder());
    EXPECT_FALSE(lock.Checked());

    MakeFormOnStandIn();
    form->KeepNote(TInstanceLock::kUncheckedNote);
    const QString note = QString::fromUtf8(TInstanceLock::kUncheckedNote);
    EXPECT_EQ(Log(), QStringList{note});
    Install("");
    form->editID->setText("1234");
    Click(form->btnStartStop);
    ASSERT_TRUE(WaitFor([&] { return LogHas("Waiting for VNC client to connect."); }))
        << Log().join("\n").toStdString();
    EXPECT_EQ(Log().front(), note) << "the note went with the log cleared at Start";
    Click(form->btnStartStop);
}
