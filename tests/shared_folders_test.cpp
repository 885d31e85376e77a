/*
 * Checks two behaviours on a POSIX system. First, WriteWholeFile and ThrowIfCannotCreate must
 * refuse any path passing through a link that another user owns in a sticky, world-writable
 * folder. This holds even when the name is swapped between the check and the write, while other
 * links are still followed. IsForeignSharedLink holds that rule and is also checked on bare stat
 * records. Second, the leftover clean-up must remove only marked folders of the program's name
 * form that ended processes of the same user left behind, and NewTempFolder must make folders of
 * that form. Tests needing another user's files fork a child that drops to user 65534, which needs
 * root; elsewhere they are skipped.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QCoreApplication>

#include <cstdio>
#include <functional>
#include <optional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/exceptions.h"
#include "platform/temp_folders.h"
#include "platform/whole_file.h"

namespace {

// The user a root test acts as another user through.
constexpr uid_t OtherUser = 65534;

// Runs `act` as another user in a process of its own, which makes what it
// creates belong to that user; false where that cannot be done (the test is
// not run as root) or `act` failed.
bool AsOtherUser(const std::function<bool()>& act)
{
    // Only root may switch to another user id.
    if (geteuid() != 0)
        return false;
    // The switch happens in a child, so the test process keeps its own ids.
    const pid_t child = fork();
    // setgid comes before setuid because the group can no longer be changed once the user id is
    // dropped; _exit ends the child without running the test framework's exit handlers.
    if (child == 0)
        _exit(setgid(OtherUser) == 0 && setuid(OtherUser) == 0 && act() ? 0 : 1);
    int status = 0;
    // True only when the fork worked and the child exited normally with status 0, which it gives
    // only when both ids switched and act returned true.
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

QByteArray Content(const QString& path)
{
    QFile file(path);
    // A file that cannot be read gives the text (missing), so a failed comparison shows a visible
    // value.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void Write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // An ASSERT failing here returns from Write only; the calling test goes on with the failure
    // recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

bool Symlink(const QString& target, const QString& link)
{
    // Creates `link` pointing at `target`, which need not exist.
    return symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

// The error WriteWholeFile throws, empty when it writes.
QString WriteError(const QString& fileName, const QByteArray& content)
{
    try {
        WriteWholeFile(fileName, content);
        return {};
    } catch (const Exception& error) {
        // Only this exception type is caught; any other escapes and fails the test.
        return QString::fromUtf8(error.what());
    }
}

// A folder that every user may write in and remove only their own entries
// from, as /tmp.
class SharedFolder : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid() && shared.isValid());
        // 01777 makes the shared folder sticky and writable by everyone, the kind of folder the
        // link rule applies to.
        ASSERT_EQ(chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
        // The precious file lives in home, outside the shared folder; tests check its content
        // afterwards.
        Write(Precious(), "precious");
    }

    QString Precious() const { return home.filePath(QStringLiteral("precious.txt")); }
    QString InShared(const char* name) const { return shared.filePath(QString::fromUtf8(name)); }

    QTemporaryDir home;
    QTemporaryDir shared;
};

TEST_F(SharedFolder, AnotherUsersLinkThereIsNeverFollowed)
{
    // Planted by another user: one to a file of ours, one dangling, and one
    // to a link of ours that leads on.
    const QString link = InShared("r.png");
    const QString dangling = InShared("d.png");
    const QString chained = InShared("c.png");
    // Made before the other user acts: our link to the name where that user then plants r.png, so
    // following it leads through a foreign link.
    ASSERT_TRUE(Symlink(link, InShared("mine.png")));
    if (!AsOtherUser([&] {
            return Symlink(Precious(), link) && Symlink(InShared("chosen"), dangling) &&
                   Symlink(InShared("mine.png"), chained);
        }))
        GTEST_SKIP() << "planting another user's link needs root";

    // Our own link is refused too, because the path it leads on passes through the foreign r.png.
    for (const QString& name : {link, dangling, chained, InShared("mine.png")}) {
        EXPECT_EQ(WriteError(name, "replaced"), QStringLiteral("ファイル %1 を作成できません").arg(name));
        EXPECT_THROW(ThrowIfCannotCreate(name), Exception);
    }
    EXPECT_EQ(Content(Precious()), "precious");
    // The dangling link's target was not created either.
    EXPECT_FALSE(QFileInfo::exists(InShared("chosen")));
}

TEST(ProtectedLinks, TheRuleIsTheKernelsForLinksInStickyWorldWritableFolders)
{
    constexpr uid_t root = 0;
    // The rule is applied to ids and modes alone, with 1000 as the caller's user id; no file is
    // touched.
    constexpr uid_t me = 1000;
    constexpr uid_t other = 1001;
    // A link is foreign when its folder is sticky and writable by others (01777, 01733) and the
    // link's owner is neither the caller nor the folder's owner. 01775 and 00755 lack the others'
    // write bit, and 00777 lacks the sticky bit.
    const struct {
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool foreign;
    } cases[] = {
        {01777, root, other, true},
        {01777, root, me, false},
        // The folder's owner's links are followed by anyone.
        {01777, other, other, false},
        {01777, root, root, false},
        {01733, root, other, true},
        // Only a folder both sticky and world-writable is shared.
        {00777, root, other, false},
        {01775, root, other, false},
        {00755, root, other, false},
    };
    for (const auto& c : cases) {
        struct stat folder {};
        folder.st_mode = S_IFDIR | c.folderMode;
        folder.st_uid = c.folderOwner;
        struct stat link {};
        link.st_mode = S_IFLNK | 0777;
        link.st_uid = c.linkOwner;
        EXPECT_EQ(IsForeignSharedLink(folder, link, me), c.foreign)
            << std::oct << c.folderMode << " " << std::dec << c.folderOwner << " " << c.linkOwner;
    }
}

TEST_F(SharedFolder, AnotherUsersLinkInPlaceOfAFolderIsNeverFollowed)
{
    const QString dirlink = InShared("dirlink");
    // Our link in home, whose path leads through dirlink before the other user has even made it.
    ASSERT_TRUE(Symlink(dirlink + QStringLiteral("/precious.txt"), home.filePath(QStringLiteral("mine.txt"))));
    // The other user points dirlink at our home folder.
    if (!AsOtherUser([&] { return Symlink(home.path(), dirlink); }))
        GTEST_SKIP() << "planting another user's link needs root";

    // An existing file, a new one, and our own link, each reached through the foreign folder link.
    for (const QString& name : {dirlink + QStringLiteral("/precious.txt"), dirlink + QStringLiteral("/new.txt"),
                                home.filePath(QStringLiteral("mine.txt"))}) {
        EXPECT_EQ(WriteError(name, "replaced"), QStringLiteral("ファイル %1 を作成できません").arg(name));
        EXPECT_THROW(ThrowIfCannotCreate(name), Exception);
    }
    EXPECT_EQ(Content(Precious()), "precious");
    // The new file was not created in home through the link.
    EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("new.txt"))));
}

TEST_F(SharedFolder, ANameSwappedAfterTheCheckIsNotFollowed)
{
    // Another user's file and folder, which that user turns into links to
    // ours while the save is between its check and its write.
    if (!AsOtherUser([&] {
            Write(InShared("r.txt"), "theirs");
            return QDir().mkdir(InShared("sub"));
        }))
        GTEST_SKIP() << "acting as another user needs root";
    const struct {
        const char* what;
        QString name;
        // Run as the other user between the save's check and its write.
        std::function<bool()> swap;
    } cases[] = {
        {"the file", InShared("r.txt"),
         [&] { return QFile::remove(InShared("r.txt")) && Symlink(Precious(), InShared("r.txt")); }},
        {"a folder on the way", InShared("sub/precious.txt"),
         [&] { return QDir().rename(InShared("sub"), InShared("old")) && Symlink(home.path(), InShared("sub")); }},
    };
    for (const auto& c : cases) {
        bool swapped = false;
        // Either an error or a write into what was checked is acceptable, so the exception is
        // swallowed and only the outcome is examined.
        try {
            WriteWholeFile(c.name, "replaced", [&] { swapped = AsOtherUser(c.swap); });
        } catch (const Exception&) {
        }
        // The swap must really have happened, or the case proves nothing.
        EXPECT_TRUE(swapped) << c.what;
        EXPECT_EQ(Content(Precious()), "precious") << c.what;
    }
    // What was checked is what was written.
    EXPECT_EQ(Content(InShared("old/precious.txt")), "replaced");
}

TEST_F(SharedFolder, AnotherUsersLinkInAFolderWithoutTheStickyBitIsFollowed)
{
    // 0777 without the sticky bit gives a plain world-writable folder, where links are followed
    // whoever owns them.
    ASSERT_EQ(chmod(QFile::encodeName(shared.path()).constData(), 0777), 0);
    if (!AsOtherUser([&] {
            return Symlink(Precious(), InShared("file.txt")) && Symlink(home.path(), InShared("folder"));
        }))
        GTEST_SKIP() << "planting another user's link needs root";
    EXPECT_EQ(WriteError(InShared("file.txt"), "first"), QString());
    EXPECT_EQ(Content(Precious()), "first");
    EXPECT_EQ(WriteError(InShared("folder/precious.txt"), "second"), QString());
    EXPECT_EQ(Content(Precious()), "second");
    // The write went through the link to its target; the link itself was not replaced by a file.
    EXPECT_TRUE(QFileInfo(InShared("file.txt")).isSymLink());
}

TEST_F(SharedFolder, OurOwnLinksAndLinksElsewhereAreFollowedAsBefore)
{
    ASSERT_TRUE(Symlink(Precious(), InShared("mine.txt")));
    ASSERT_TRUE(Symlink(Precious(), home.filePath(QStringLiteral("link.txt"))));
    // Our own dangling link: writing through it creates its target.
    ASSERT_TRUE(Symlink(home.filePath(QStringLiteral("new.txt")), InShared("dangling.txt")));
    EXPECT_EQ(WriteError(InShared("mine.txt"), "first"), QString());
    EXPECT_EQ(Content(Precious()), "first");
    EXPECT_EQ(WriteError(home.filePath(QStringLiteral("link.txt")), "second"), QString());
    EXPECT_EQ(Content(Precious()), "second");
    EXPECT_TRUE(QFileInfo(InShared("mine.txt")).isSymLink());
    EXPECT_EQ(WriteError(InShared("dangling.txt"), "new"), QString());
    EXPECT_EQ(Content(home.filePath(QStringLiteral("new.txt"))), "new");
    // Links to folders, and relative ones, through a chain.
    ASSERT_TRUE(Symlink(home.path(), InShared("home")));
    // Resolved relative to shared: through the home link, up to home's parent, into shared by
    // name, and through the home link again, ending in our home folder. This relies on both
    // temporary folders having the same parent.
    ASSERT_TRUE(Symlink(QStringLiteral("home/../") + QFileInfo(shared.path()).fileName() + QStringLiteral("/home"),
                        InShared("relative")));
    EXPECT_EQ(WriteError(InShared("relative/precious.txt"), "third"), QString());
    EXPECT_EQ(Content(Precious()), "third");
    // A folder that is not there is told before anything is made.
    EXPECT_THROW(ThrowIfCannotCreate(home.filePath(QStringLiteral("missing/x"))), Exception);
    EXPECT_NO_THROW(ThrowIfCannotCreate(home.filePath(QStringLiteral("x"))));
}

TEST_F(SharedFolder, ANewFileTakesTheUmasksPermissionsAndAReplacedOneKeepsItsOwn)
{
    // Under umask 027 a new file gets 0640, which is 0666 with the group's write bit and all of
    // others' bits cleared.
    const mode_t previous = umask(027);
    EXPECT_EQ(WriteError(InShared("new.txt"), "new"), QString());
    // Restored at once, so later tests create files under the usual mask.
    umask(previous);
    ASSERT_EQ(chmod(QFile::encodeName(Precious()).constData(), 0604), 0);
    // A replaced file keeps its 0604 rather than taking the mask's permissions.
    EXPECT_EQ(WriteError(Precious(), "replaced"), QString());
    struct stat created {};
    struct stat replaced {};
    ASSERT_EQ(stat(QFile::encodeName(InShared("new.txt")).constData(), &created), 0);
    ASSERT_EQ(stat(QFile::encodeName(Precious()).constData(), &replaced), 0);
    EXPECT_EQ(created.st_mode & 07777, 0640u);
    EXPECT_EQ(replaced.st_mode & 07777, 0604u);
}

// TMPDIR set for the life of the object.
class TempDirSetting {
public:
    // Keeps the earlier value and puts it back on destruction, so each TMPDIR setting ends with
    // its scope.
    explicit TempDirSetting(const QByteArray& value) : previous_(qgetenv("TMPDIR")) { qputenv("TMPDIR", value); }
    ~TempDirSetting() { qputenv("TMPDIR", previous_); }

private:
    const QByteArray previous_;
};

// The current folder for the life of the object.
class CurrentFolder {
public:
    // Lets relative settings point into the test's temporary folder, where anything made through
    // them would show up.
    explicit CurrentFolder(const QString& folder) : previous_(QDir::currentPath()) { QDir::setCurrent(folder); }
    ~CurrentFolder() { QDir::setCurrent(previous_); }

private:
    const QString previous_;
};

// A process id that no process has.
pid_t EndedProcess()
{
    // The child exits at once and is reaped, so its id belongs to no running process unless the
    // system reuses it.
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

// The clean-up of a start, waited for to its end.
void CleanUpAtStart()
{
    // Events are processed, up to 10 ms at a time, until the clean-up reports Finished.
    const LeftoverCleanUp cleanUp(std::chrono::milliseconds(0));
    while (!cleanUp.Finished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

class LeftoverFolders : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(temp.isValid()); }

    // A folder `name` in the temporary folder, with the program's marker
    // file unless told otherwise.
    QString Make(const QString& name, bool marked = true) const
    {
        // The folder gets a subfolder, so removing it takes more than one removal.
        QDir(temp.path()).mkpath(name + QStringLiteral("/inside"));
        if (marked)
            QFile(QDir(temp.filePath(name)).filePath(TempFolderMarker)).open(QIODevice::WriteOnly);
        return name;
    }

    bool Exists(const QString& name) const { return QFileInfo::exists(temp.filePath(name)); }

    QTemporaryDir temp;
    // The id of an ended process, so folders named with it look left over.
    const QString ended = QString::number(EndedProcess());
};

TEST_F(LeftoverFolders, OnlyMarkedFoldersOfTheProgramsNameFormAndOfEndedProcessesGo)
{
    // Both kinds, each with the ended process's id and a tail of six letters and digits.
    const QString leftovers[] = {
        Make(QStringLiteral("soremina-calc-%1-aB3dE9").arg(ended)),
        Make(QStringLiteral("soremina-profile-%1-ZZZZZZ").arg(ended)),
    };
    // Each differs from the removable form in one way: another name, extra text, an underscore, a
    // tail one letter too long or too short, a leading zero in the id, a capitalised or longer
    // kind, an id too large for any process, this running process's id, or no marker.
    const QString kept[] = {
        Make(QStringLiteral("soremina-photos-2023-backup")),
        Make(QStringLiteral("soremina-notes-1000-drafts")),
        Make(QStringLiteral("soremina-calc-%1-backup-old").arg(ended)),
        Make(QStringLiteral("soremina-calc-%1-ab_cde").arg(ended)),
        Make(QStringLiteral("soremina-calc-%1-aB3dE9x").arg(ended)),
        Make(QStringLiteral("soremina-calc-%1-aB3dE").arg(ended)),
        Make(QStringLiteral("soremina-calc-0%1-aB3dE9").arg(ended)),
        Make(QStringLiteral("soremina-Calc-%1-aB3dE9").arg(ended)),
        Make(QStringLiteral("soremina-calcs-%1-aB3dE9").arg(ended)),
        Make(QStringLiteral("soremina-calc-99999999999-aB3dE9")),
        Make(QStringLiteral("soremina-calc-%1-aB3dE9").arg(getpid())),
        Make(QStringLiteral("soremina-calc-%1-noMark").arg(ended), false),
    };
    // A marker that is a folder marks nothing.
    const QString folderMarker = Make(QStringLiteral("soremina-calc-%1-Folder").arg(ended), false);
    QDir(temp.filePath(folderMarker)).mkpath(TempFolderMarker);

    RemoveLeftoverTempFoldersOf(temp.path(), getuid());
    for (const QString& name : leftovers)
        EXPECT_FALSE(Exists(name)) << name.toStdString();
    for (const QString& name : kept)
        EXPECT_TRUE(Exists(name)) << name.toStdString();
    EXPECT_TRUE(Exists(folderMarker));
}

TEST_F(LeftoverFolders, AnotherUsersFoldersStay)
{
    const QString ours = Make(QStringLiteral("soremina-calc-%1-aB3dE9").arg(ended));
    // Seen by another user, ours are another user's.
    RemoveLeftoverTempFoldersOf(temp.path(), getuid() + 1);
    EXPECT_TRUE(Exists(ours));

    // Made by another user, where the test can act as one.
    ASSERT_EQ(chmod(QFile::encodeName(temp.path()).constData(), 01777), 0);
    const QString theirs = QStringLiteral("soremina-profile-%1-XyZ123").arg(ended);
    if (!AsOtherUser([&] {
            const QDir folder(temp.filePath(theirs));
            return QDir().mkpath(folder.path()) && QFile(folder.filePath(TempFolderMarker)).open(QIODevice::WriteOnly);
        })) {
        // The first half has already run, so only this half is reported as skipped and the test
        // passes.
        std::printf("Skipped a folder made by another user: acting as one needs root\n");
        return;
    }
    // With both present, only ours goes.
    RemoveLeftoverTempFoldersOf(temp.path(), getuid());
    EXPECT_TRUE(Exists(theirs));
    EXPECT_FALSE(Exists(ours));
}

TEST_F(LeftoverFolders, NothingIsDoneWhereTheTemporaryPathIsMissingOrRelative)
{
    const QString leftover = Make(QStringLiteral("soremina-calc-%1-aB3dE9").arg(ended));
    // Relative settings resolve into temp, where anything made by mistake would be seen.
    const CurrentFolder current(temp.path());
    // Relative values, a missing folder, and a path below the leftover that does not exist.
    for (const QByteArray& setting : {QByteArray("."), QByteArray("./"), QByteArray("relative"),
                                      QByteArray("/no/such/folder"), temp.filePath(leftover).toLocal8Bit() + "/x"}) {
        const TempDirSetting tmpdir(setting);
        EXPECT_EQ(TempFolderPath(), QString()) << setting.toStdString();
        CleanUpAtStart();
        EXPECT_FALSE(NewTempFolder(CalcFolderKind)) << setting.toStdString();
        EXPECT_TRUE(Exists(leftover)) << setting.toStdString();
        // Temp still holds only the leftover: nothing was made inside it.
        EXPECT_EQ(QDir(temp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{leftover})
            << setting.toStdString();
    }
    // Asked directly, an empty or relative path is also left alone.
    RemoveLeftoverTempFoldersOf(QStringLiteral(""), getuid());
    RemoveLeftoverTempFoldersOf(QStringLiteral("."), getuid());
    EXPECT_TRUE(Exists(leftover));

    // With an absolute, existing TMPDIR, the same leftover is removed.
    const TempDirSetting tmpdir(temp.path().toLocal8Bit());
    CleanUpAtStart();
    EXPECT_FALSE(Exists(leftover));
}

TEST_F(LeftoverFolders, ACleanUpStoppedHalfWayLeavesLeftoversTheNextOneFinds)
{
    const QString leftover = Make(QStringLiteral("soremina-calc-%1-aB3dE9").arg(ended));
    // Twenty extra files, so removing the folder takes many removals.
    for (int i = 0; i < 20; ++i)
        QFile(QDir(temp.filePath(leftover)).filePath(QStringLiteral("inside/%1").arg(i))).open(QIODevice::WriteOnly);
    for (int removals = 1; Exists(leftover); ++removals) {
        int asked = 0;
        // The callback says stop from its (removals + 1)th asking on, so each pass may go one step
        // further than the last until the folder is gone.
        RemoveLeftoverTempFoldersOf(temp.path(), getuid(), [&] { return ++asked > removals; });
        // A bound, so a clean-up that never finishes fails instead of looping forever.
        ASSERT_LE(removals, 30);
        // Emptied first: its marker goes last.
        EXPECT_TRUE(!Exists(leftover) || QFileInfo(QDir(temp.filePath(leftover)).filePath(TempFolderMarker)).isFile())
            << removals;
    }
    // Stopped at once, nothing goes.
    const QString next = Make(QStringLiteral("soremina-profile-%1-aB3dE9").arg(ended));
    // A callback that says stop at its first asking.
    RemoveLeftoverTempFoldersOf(temp.path(), getuid(), [] { return true; });
    EXPECT_TRUE(Exists(next));
}

TEST_F(LeftoverFolders, TheProgramsFoldersHaveTheFormAndTheMarkerTheCleanUpLooksFor)
{
    const TempDirSetting tmpdir(temp.path().toLocal8Bit());
    // An absolute, existing TMPDIR is taken as the temporary path.
    EXPECT_EQ(TempFolderPath(), temp.path());
    for (const QString& kind : {CalcFolderKind, ProfileFolderKind}) {
        const std::unique_ptr<QTemporaryDir> folder = NewTempFolder(kind);
        ASSERT_TRUE(folder);
        const QString name = QFileInfo(folder->path()).fileName();
        // The program's prefix, the kind, this process's id and six letters or digits: the form
        // the clean-up accepts.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^soremina-%1-%2-[A-Za-z0-9]{6}$").arg(kind).arg(getpid()))
                        .match(name)
                        .hasMatch())
            << name.toStdString();
        EXPECT_TRUE(QFileInfo(QDir(folder->path()).filePath(TempFolderMarker)).isFile());
        // Made directly in the temporary path, where the clean-up looks.
        EXPECT_EQ(QFileInfo(folder->path()).absolutePath(), temp.path());
    }
}

}  // namespace
