#include <gtest/gtest.h>

#include <QFile>

#include "support/Ffmpeg.h"
#include "support/display/DisplaySession.h"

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

// A row plays, then the main window's File menu, "Play file", opens another
// file: once the audio host's ticks run for it, the title line and the
// current song name that file, not the row still selected.
TEST(PlaylistPlayOnDisplay, AFileOpenedAfterARowIsNamedByItsOwnName) {
    PlayerSession s;
    threeEntries(s);
    const QString other = s.program().file("Music/Other tone.mp3");
    ASSERT_TRUE(testsupport::ffmpeg(
        {"-f", "lavfi", "-i", "sine=frequency=440:duration=15", "-ar", "22050", other}));
    s.start();
    const QString main = s.waitForWindow("Plenk Player");
    ASSERT_FALSE(main.isEmpty()) << s.output().toStdString();
    const QString playlist = s.waitForWindow("Playlist");
    ASSERT_FALSE(playlist.isEmpty()) << s.output().toStdString();
    ASSERT_TRUE(
        waitUntil([&] { return s.texts().value("Playlist.PicList[0]") == "Alpha song"; }, kWaitMs));
    // The first row's middle, 30 pixels down the window.
    s.doubleClick(s.geometry(playlist).topLeft() + QPoint(60, 30));
    ASSERT_TRUE(s.waitForPlaying("Alpha song")) << s.output().toStdString();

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
