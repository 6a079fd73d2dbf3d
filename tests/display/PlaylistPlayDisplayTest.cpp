#include <gtest/gtest.h>

#include <QFile>

#include "platform/audio/SoundServer.h"
#include "support/AudioFiles.h"
#include "support/Ffmpeg.h"
#include "support/display/DisplaySession.h"

using audiotest::MonitorRecorder;
using audiotest::SoundServer;
using displaytest::kWaitMs;
using displaytest::PlayerSession;
using displaytest::waitUntil;

namespace {

// A playlist of three copies of the sample under different names.
void threeEntries(PlayerSession& s) {
    QFile sample(s.program().file("Samples/plenk-sample.ogg"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray bytes = sample.readAll();
    QByteArray list;
    for (const QString name : {"Alpha song", "Beta tune", "Gamma air"})
        list += s.program().write("Music/" + name + ".ogg", bytes).toUtf8() + "\r\n";
    s.program().write("Data/plst.data", list);
}

// Starts the player and, once its list holds `last` at row `index`, plays the
// first row by a double-click on its middle (24 pixels and half an 11-pixel
// row down the window): the playlist window, or nothing where a step failed.
QString playFirstRow(PlayerSession& s, int index, const QString& last, const QString& first) {
    s.start();
    const QString playlist = s.waitForWindow("Playlist");
    const QString row = QString("Playlist.PicList[%1]").arg(index);
    if (playlist.isEmpty() || !waitUntil([&] { return s.texts().value(row) == last; }, kWaitMs))
        return {};
    s.doubleClick(s.geometry(playlist).topLeft() + QPoint(60, 30));
    return s.waitForPlaying(first) ? playlist : QString();
}

// A double-click on the playlist's second row plays that entry: the main
// window says "Playing" with the entry's title.
TEST(PlaylistPlayOnDisplay, DoubleClickOnARowPlaysThatEntry) {
    PlayerSession s;
    threeEntries(s);
    s.start();
    ASSERT_FALSE(s.waitForWindow("Plenk Player").isEmpty()) << s.output().toStdString();
    const QString playlist = s.waitForWindow("Playlist");
    ASSERT_FALSE(playlist.isEmpty()) << s.output().toStdString();
    ASSERT_TRUE(
        waitUntil([&] { return s.texts().value("Playlist.PicList[2]") == "Gamma air"; }, kWaitMs));
    s.screenshot();
    EXPECT_NE(s.texts().value("Main.StarePlayer"), "Playing");

    // The list starts 24 pixels down the window; its rows are one line of its
    // small font, 11 pixels, so 41 pixels down is the second row's middle.
    const QPoint row = s.geometry(playlist).topLeft() + QPoint(60, 41);
    s.doubleClick(row);
    ASSERT_TRUE(s.waitForPlaying("Beta tune"))
        << s.texts().value("Main.StarePlayer").toStdString() << " / "
        << s.texts().value("Main.PiesaCurenta").toStdString() << "\n"
        << s.output().toStdString();
    s.screenshot();
}

// What the sink is sent from a second on, once half a second of it has come:
// the sound of the player's volume of that moment, whatever was on its way.
MonitorRecorder::Sound heardAfterASecond(const MonitorRecorder& heard) {
    const std::size_t from = heard.frames() + 44100;
    waitUntil([&] { return heard.frames() >= from + 22050; }, kWaitMs);
    return heard.sound(from);
}

// The shipped keys name the volume on Up and Down; in the playlist they only
// walk the rows, and a tone playing meanwhile is heard as loud as before.
TEST(PlaylistPlayOnDisplay, TheArrowKeysWalkTheListAndLeaveTheVolume) {
    if (!SoundServer::installed()) GTEST_SKIP() << "no sound server program installed";
    SoundServer server;
    ASSERT_TRUE(server.answering());
    MonitorRecorder heard;
    ASSERT_TRUE(heard.recording());
    PlayerSession s;
    testsupport::Tone tone;
    tone.seconds = 120;
    tone.hz = 440;
    const QString path =
        testsupport::writeTone(s.program().file("Tone.wav"), testsupport::kWav, tone);
    s.program().write("Data/plst.data", QString(path + "\r\n").repeated(12).toUtf8());
    const QString playlist = playFirstRow(s, 11, "Tone", "Tone");
    ASSERT_FALSE(playlist.isEmpty()) << s.output().toStdString();
    const MonitorRecorder::Sound before = heardAfterASecond(heard);
    ASSERT_TRUE(before.found);

    s.focus(playlist);
    s.keys(QStringList(10, "Down"));
    ASSERT_TRUE(waitUntil([&] { return s.listIndex("Playlist.PicList") == 10; }, kWaitMs));
    const MonitorRecorder::Sound after = heardAfterASecond(heard);
    EXPECT_NEAR(after.rms, before.rms, 0.1 * before.rms);
    EXPECT_EQ(s.texts().value("Main.StarePlayer"), "Playing");
}

// A folder of 31 songs added through the File menu and the folder dialog to
// the empty list: a double-click on the third row shown plays that row, and
// the click that makes the window active leaves the list where it stands.
TEST(PlaylistPlayOnDisplay, AfterAddFolderADoubleClickPlaysTheRowShown) {
    PlayerSession s;
    QFile sample(s.program().file("Samples/plenk-sample.ogg"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray bytes = sample.readAll();
    for (int i = 0; i < 31; ++i)
        s.program().write(QString("Album/Song %1.ogg").arg(i, 2, 10, QChar('0')), bytes);
    ASSERT_NO_FATAL_FAILURE(s.startWindowManager());
    s.start();
    ASSERT_FALSE(s.waitForWindow("Plenk Player").isEmpty()) << s.output().toStdString();
    const QString playlist = s.waitForWindow("Playlist");
    ASSERT_FALSE(playlist.isEmpty()) << s.output().toStdString();
    const QPoint corner = s.geometry(playlist).topLeft();

    // Six items down the File menu: "Add folder".
    s.clickAfterHover(corner + QPoint(40, 8), 1);
    ASSERT_TRUE(s.waitForMenus(1));
    s.keys({"Down", "Down", "Down", "Down", "Down", "Down", "Return"});
    const QString dialog = s.waitForWindow("Adauga folder in playlist:");
    ASSERT_FALSE(dialog.isEmpty());
    s.focus(dialog);
    s.xdotool({"type", "--delay", "10", s.program().file("Album")});
    s.key("Return");
    ASSERT_TRUE(waitUntil(
        [&] { return s.texts().value("Playlist.ItemsLabel") == "Total items: 31"; }, kWaitMs));
    s.screenshot();

    // Rows are 11 pixels from 24 down; a point in the third row's upper half.
    s.doubleClick(corner + QPoint(60, 24 + 22 + 2));
    EXPECT_TRUE(s.waitForPlaying("Song 02")) << s.texts().value("Main.PiesaCurenta").toStdString();
    EXPECT_EQ(s.topIndex("Playlist.PicList"), 0);
    s.screenshot();
}

// A row plays, then the main window's File menu, "Play file", opens another
// file: once the audio host's ticks run for it, the title line and the
// current song name that file, not the row still selected.
TEST(PlaylistPlayOnDisplay, AFileOpenedAfterARowIsNamedByItsOwnName) {
    PlayerSession s;
    threeEntries(s);
    const QString other = s.program().file("Music/Other tone.mp3");
    ASSERT_TRUE(testsupport::ffmpeg(
        {"-f", "lavfi", "-i", "sine=frequency=440:duration=15", "-ar", "22050", other}));
    ASSERT_FALSE(playFirstRow(s, 2, "Gamma air", "Alpha song").isEmpty())
        << s.output().toStdString();
    const QString main = s.waitForWindow("Plenk Player");
    ASSERT_FALSE(main.isEmpty()) << s.output().toStdString();

    // The "File" head, then its first item.
    const QPoint at = s.geometry(main).topLeft();
    s.click(at.x() + 40, at.y() + 8);
    ASSERT_TRUE(s.waitForMenus(1));
    s.keys({"Down", "Return"});
    const QString dialog = s.waitForWindow("Open file");
    ASSERT_FALSE(dialog.isEmpty());
    s.focus(dialog);
    s.xdotool({"type", "--delay", "10", other});
    s.key("Return");
    // The host's first tick for the file has passed once its second one shows.
    QMap<QString, QString> texts;
    ASSERT_TRUE(waitUntil(
        [&] {
            texts = s.texts();
            return texts.value("frmBass.FileToPlay") == other &&
                   texts.value("Main.TSec").section(':', 1).toInt() >= 2;
        },
        kWaitMs))
        << texts.value("frmBass.FileToPlay").toStdString();
    s.screenshot();
    EXPECT_EQ(texts.value("Main.PiesaCurenta"), "Other tone");
    // The marquee turns the title round: it reads whole somewhere in two turns.
    const QString title = texts.value("Main.Titlu");
    EXPECT_TRUE((title + title).contains("Other tone")) << title.toStdString();
}

}  // namespace
