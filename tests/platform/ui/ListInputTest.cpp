/*
 * Tests the input handling of a list control: press, click and release order, keyboard moves,
 * TopIndex, rows dragged by hand, files dropped from the desktop, and a row too long to measure.
 * Rows wires the list's events into a text log and reorders rows on a hand drag through rowAt and
 * moveRow. The ListInput fixture shows that form and empties the log before each test. It also has
 * helpers that find the middle of a shown row and compare the pixels on screen with the list's own
 * drawing. DesktopDrop sends enter, move and drop events in that order, and sends the drop only if
 * the move was accepted.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <QDropEvent>
#include <QGuiApplication>
#include <QListView>
#include <QMimeData>
#include <QPixmap>
#include <QScreen>
#include <QUrl>
#include <cmath>
#include <functional>

#include "InputEvents.h"
#include "TestWindows.h"
#include "platform/ui/DataObject.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/Twips.h"
#include "support/TempDir.h"

namespace {

// A list wired as the playlist wires its own: rows dragged by hand, files
// dropped from the desktop, every event logged.
class Rows : public ui::Form {
  public:
    explicit Rows(ui::Application& app) : ui::Form(app, "Rows") {
        setWidth(9000);
        setHeight(9000);
        // The form's sizes and positions are given in the same units that rowAt divides by 15 to
        // reach pixels.
        List.Move(300, 300, 4500, 2400);
        Beside.Move(6000, 300, 1500, 600);
        // The tests count on exactly twenty rows named "row 0" to "row 19".
        for (int i = 0; i < 20; ++i)
            List.AddItem(QString("row %1").arg(i));
        // ListIndex is read inside MouseDown, so the log shows whether the press selected the row
        // before the event fired. A press on row 2 logs "down 1 2".
        List.MouseDown.connect([this](int b, int, float, float) {
            log << QString("down %1 %2").arg(b).arg(List.ListIndex());
        });
        List.MouseUp.connect([this](int b, int, float, float) { log << QString("up %1").arg(b); });
        List.Click.connect([this] { log << QString("click %1").arg(List.ListIndex()); });
        List.DblClick.connect([this] { log << "dbl"; });
        // Setting code to 0 swallows the key. With swallowKey left at 0, this only matches a code
        // that is already 0, so nothing changes.
        List.KeyDown.connect([this](int& code, int) {
            if (code == swallowKey) code = 0;
        });
        // Any move with the left button held starts a hand drag and remembers the row under the
        // pointer. On an empty list rowAt would give -1, so the drag is skipped.
        List.MouseMove.connect([this](int button, int, float, float y) {
            if (button != ui::vbLeftButton || List.ListCount() == 0) return;
            dragRow = rowAt(y);
            List.Drag(ui::Control::vbBeginDrag);
        });
        // While the drag is over the list, the selection follows the pointer; a leave leaves it
        // where it was.
        List.DragOver.connect([this](ui::Control&, float, float y, int state) {
            if (state != ui::Control::vbLeave) List.setListIndex(rowAt(y));
        });
        List.DragDrop.connect([this](ui::Control&, float, float y) { moveRow(dragRow, rowAt(y)); });
        // Offering copy only when files are present is what lets a file drop through.
        // vbDropEffectNone refuses text and everything else.
        List.OLEDragOver.connect([](ui::DataObject& data, int& effect, int, int, float, float,
                                    int) {
            effect = data.GetFormat(ui::vbCFFiles) ? ui::vbDropEffectCopy : ui::vbDropEffectNone;
        });
        // Effect starts as none, so a drop without files is refused. Each file is inserted at the
        // next index, which keeps the dropped order: c, a and b dropped on row 2 become rows 2, 3
        // and 4, and "row 2" moves down to 5. Files is 1-based.
        List.OLEDragDrop.connect(
            [this](ui::DataObject& data, int& effect, int, int, float, float y) {
                effect = ui::vbDropEffectNone;
                if (!data.GetFormat(ui::vbCFFiles)) return;
                int at = rowAt(y);
                for (int i = 1; i <= data.FilesCount(); ++i)
                    List.AddItem(data.Files(i), at++);
                effect = ui::vbDropEffectCopy;
            });
    }

    // The row under a height of the list, as the playlist reckons it.
    int rowAt(float y) const {
        // The item height comes from the same message the playlist sends, in pixels.
        const int height = List.SendMessageA(ui::LB_GETITEMHEIGHT, 0, 0);
        // y is converted to pixels, divided by the row height, then offset by TopIndex. For
        // example, y = 675 gives 45 px; with 18 px rows that is 45 / 18 = 2, so the row is
        // TopIndex + 2.
        const int row = static_cast<int>(std::nearbyint(y / 15.0f)) / height + List.TopIndex();
        // A point below the last row picks the last row. An empty list gives -1, which moveRow
        // ignores.
        return std::min(row, List.ListCount() - 1);
    }

    void moveRow(int from, int to) {
        // A move from or to -1, or onto the same row, changes nothing.
        if (from < 0 || to < 0 || from == to) return;
        const QString kept = List.List(from);
        List.RemoveItem(from);
        // The target index refers to the list after the removal. Moving row 1 to 4 leaves "row 1"
        // at 4 and "row 2" at 1.
        List.AddItem(kept, to);
    }

    QStringList log;
    int dragRow = -1;
    int swallowKey = 0;
    ui::ListBox List{*this, "List"};
    ui::TextBox Beside{*this, "Beside"};
};

class ListInput : public ::testing::Test {
  protected:
    TestApp t;
    // This relies on t being declared before w, so the app exists when the form is created.
    Rows& w = t.app.form<Rows>();

    void SetUp() override {
        w.Show();
        // Events queued while showing are handled before the log is cleared, so they never appear
        // in a test's log.
        QCoreApplication::processEvents();
        w.log.clear();
    }
    QWidget* rows() const { return w.List.clientWidget(); }
    int height() const { return w.List.ItemHeight(); }
    // Only whole rows count: a view 100 px high with 18 px rows has a page of 5.
    int page() const { return rows()->height() / height(); }
    // The middle of a shown row, in the rows area.
    QPoint rowPoint(int row) const {
        // The point is at x 10, halfway down the row, counted from TopIndex. A row above TopIndex
        // gives a negative y.
        return {10, (row - w.List.TopIndex()) * height() + height() / 2};
    }
    void key(int qtKey) { input::key(w.List.widget(), qtKey); }
    QListView* view() const { return static_cast<QListView*>(w.List.widget()); }
    // The view takes the rows in on one turn of the event loop, then lays
    // them out a batch a turn and paints them.
    static void layOut() {
        for (int turn = 0; turn < 5; ++turn)
            QCoreApplication::processEvents();
    }
    // Whether the view's first row is TopIndex and the window's pixels over
    // the rows area are the rows as the list draws them now.
    bool showsItsRows() const {
        if (view()->indexAt(QPoint(5, 2)).row() != w.List.TopIndex()) return false;
        QWidget* window = rows()->window();
        // The rows area is found in window coordinates, so the screen grab covers exactly the
        // widget.
        const QRect area(rows()->mapTo(window, QPoint(0, 0)), rows()->size());
        const QImage shown =
            window->screen()
                ->grabWindow(window->winId(), area.x(), area.y(), area.width(), area.height())
                .toImage();
        const QImage drawn = rows()->grab().toImage();
        // Both images are brought to one format so that only their pixels are compared.
        return shown.convertToFormat(QImage::Format_RGB32) ==
               drawn.convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(ListInput, APressSelectsBeforeMouseDownAndClicksBeforeMouseUp) {
    input::press(rows(), rowPoint(2));
    input::release(rows(), rowPoint(2));
    EXPECT_EQ(w.log, QStringList({"down 1 2", "click 2", "up 1"}));

    w.log.clear();
    input::press(rows(), rowPoint(4), Qt::RightButton);
    input::release(rows(), rowPoint(4), Qt::RightButton);
    // ListIndex is still 2 from the left click; the right button changes no row and sends no
    // Click.
    EXPECT_EQ(w.log, QStringList({"down 2 2", "up 2"})) << "the right button selects nothing";

    w.log.clear();
    w.List.Clear();
    w.List.AddItem("only");
    QCoreApplication::processEvents();
    input::press(rows(), rowPoint(5));
    input::release(rows(), rowPoint(5));
    // After Clear, ListIndex is -1; a press below the only row picks nothing and sends no Click.
    EXPECT_EQ(w.log, QStringList({"down 1 -1", "up 1"})) << "below the rows nothing is picked";
}

TEST_F(ListInput, ADoubleClickClicksOnce) {
    input::doubleClick(rows(), rowPoint(3));
    // The second press arrives as a double-click event, which logs "dbl" with no second "down" or
    // "click".
    EXPECT_EQ(w.log, QStringList({"down 1 3", "click 3", "up 1", "dbl", "up 1"}));
}

// A double-click whose handler showed a message box never sees its second
// release; the next click on another row still picks that row.
TEST_F(ListInput, AClickAfterADoubleClickThatLostItsReleaseStillClicks) {
    input::press(rows(), rowPoint(3));
    input::release(rows(), rowPoint(3));
    // A double-click event with no release after it, as a message box opened in the handler would
    // leave it.
    input::mouse(rows(), QEvent::MouseButtonDblClick, rowPoint(3), Qt::LeftButton, Qt::LeftButton);
    w.log.clear();
    input::doubleClick(rows(), rowPoint(6));
    EXPECT_EQ(w.log, QStringList({"down 1 6", "click 6", "up 1", "dbl", "up 1"}));
}

TEST_F(ListInput, KeysMoveListIndexAndClick) {
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(w.log, QStringList({"click 0", "click 1"}));
    key(Qt::Key_End);
    EXPECT_EQ(w.List.ListIndex(), 19);
    // End selects row 19 and scrolls just enough to put it on the last visible line.
    EXPECT_EQ(w.List.TopIndex(), 20 - page()) << "the selected row is brought into view";
    w.log.clear();
    key(Qt::Key_Down);
    EXPECT_TRUE(w.log.isEmpty()) << "nothing below the last row";
    key(Qt::Key_Home);
    EXPECT_EQ(w.List.ListIndex(), 0);
    EXPECT_EQ(w.List.TopIndex(), 0);
    key(Qt::Key_PageDown);
    // PageDown from row 0 moves down one page, less one row, so the last visible row is selected.
    EXPECT_EQ(w.List.ListIndex(), page() - 1);
    key(Qt::Key_PageUp);
    key(Qt::Key_Up);
    EXPECT_EQ(w.List.ListIndex(), 0);
    w.swallowKey = ui::vbKeyDown;
    key(Qt::Key_Down);
    EXPECT_EQ(w.List.ListIndex(), 0) << "a handler that swallows the key keeps the row";
    w.List.setListIndex(19);
    EXPECT_EQ(w.List.TopIndex(), 20 - page()) << "a row selected by code is brought into view";
}

TEST_F(ListInput, UpWithNoRowSelectedSelectsTheFirstRow) {
    key(Qt::Key_Up);
    EXPECT_EQ(w.List.ListIndex(), 0);
    EXPECT_EQ(w.log, QStringList({"click 0"}));
}

TEST_F(ListInput, TopIndexReadsBackTheFirstRowShown) {
    for (int i = 20; i < 100; ++i)
        w.List.AddItem(QString("row %1").arg(i));
    w.List.setTopIndex(99);
    // setTopIndex clamps so the last page stays full: asking for 99 with 100 rows gives 100 -
    // page.
    EXPECT_EQ(w.List.TopIndex(), 100 - page()) << "the last page is shown whole";
    w.List.setTopIndex(10);
    EXPECT_EQ(w.List.TopIndex(), 10);
    // An index out of range throws and leaves TopIndex unchanged.
    EXPECT_THROW(w.List.setTopIndex(100), ui::RuntimeError);
    EXPECT_THROW(w.List.setTopIndex(-1), ui::RuntimeError);
    EXPECT_EQ(w.List.TopIndex(), 10);
    while (w.List.ListCount() > 12)
        w.List.RemoveItem(0);
    // Removing rows from the top pulls TopIndex back so the remaining rows still fill the view.
    EXPECT_EQ(w.List.TopIndex(), std::max(0, 12 - page()));
    QCoreApplication::processEvents();
    EXPECT_EQ(view()->indexAt(QPoint(5, 2)).row(), w.List.TopIndex());
}

// More rows than the view lays out at once.
TEST_F(ListInput, TheWindowShowsTheRowsFromTopIndexDown) {
    // With 30,000 rows the view lays them out over several turns, hence layOut before any check.
    for (int i = 20; i < 30000; ++i)
        w.List.AddItem(QString("row %1").arg(i));
    layOut();
    w.List.setTopIndex(40);
    QCoreApplication::processEvents();
    EXPECT_TRUE(showsItsRows()) << "after TopIndex was set";
    key(Qt::Key_End);
    QCoreApplication::processEvents();
    EXPECT_TRUE(showsItsRows()) << "after End";
    w.List.RemoveItem(0);
    layOut();
    EXPECT_EQ(view()->indexAt(QPoint(5, 2)).row(), w.List.TopIndex()) << "the rows laid out again";
}

TEST_F(ListInput, TheListAnswersItemHeightAndTheRowAtAPoint) {
    EXPECT_EQ(w.List.SendMessageA(ui::LB_GETITEMHEIGHT, 0, 0), height());
    EXPECT_EQ(w.List.SendMessageA(0x180, 0, 0), 0);
    EXPECT_EQ(w.List.rowAtPoint({5, 3 * height() + 1}), 3);
    w.List.setTopIndex(4);
    // rowAtPoint adds TopIndex, so pixel row 0 is list row 4 here. A point left of the area is no
    // row.
    EXPECT_EQ(w.List.rowAtPoint({5, 1}), 4);
    EXPECT_EQ(w.List.rowAtPoint({-3, 1}), -1);
    w.List.Clear();
    w.List.AddItem("a");
    w.List.AddItem("b");
    EXPECT_EQ(w.List.rowAtPoint({5, 5 * height()}), -1) << "below the rows";
    w.List.Clear();
    EXPECT_EQ(w.List.rowAtPoint({5, 5}), -1);
}

TEST_F(ListInput, ARowDraggedByHandMovesWhereItIsReleased) {
    input::press(rows(), rowPoint(1));
    // The first held move fires MouseMove, which starts the drag from row 1.
    input::moveHeld(rows(), rowPoint(1));
    EXPECT_EQ(t.app.drag().source(), &w.List);
    input::moveHeld(rows(), rowPoint(2));
    input::moveHeld(rows(), rowPoint(4));
    EXPECT_EQ(w.List.ListIndex(), 4) << "the selection follows the pointer";
    input::release(rows(), rowPoint(4));
    EXPECT_FALSE(t.app.drag().active());
    EXPECT_EQ(w.List.List(4), "row 1");
    EXPECT_EQ(w.List.List(1), "row 2");
    // While dragging, the release ends the drag and does not reach MouseUp.
    EXPECT_FALSE(w.log.contains("up 1")) << "the drag takes the release";
}

TEST_F(ListInput, ADragReleasedOffTheListDropsNothing) {
    const QStringList before = w.List.items();
    // The release is tried once over the neighbouring text box and once far outside the form.
    for (QPoint off : {w.Beside.widget()->mapTo(w.widget(), QPoint(5, 5)), QPoint(2000, 2000)}) {
        input::press(rows(), rowPoint(1));
        input::moveHeld(rows(), rowPoint(1));
        input::moveHeld(rows(), rowPoint(3));
        const QPoint there = rows()->mapFrom(w.widget(), off);
        input::moveHeld(rows(), there);
        input::release(rows(), there);
        EXPECT_FALSE(t.app.drag().active());
        EXPECT_EQ(w.List.items(), before);
        EXPECT_EQ(w.List.ListIndex(), 3) << "the selection stays where the drag left it";
    }
}

TEST_F(ListInput, ADragShowsItsIconAndEndsByCodeWhereThePointerIs) {
    QPixmap icon(24, 24);
    icon.fill(Qt::red);
    w.List.setDragIcon(ui::Picture(icon));
    w.List.Drag(ui::Control::vbBeginDrag);
    // While the drag is active, its icon is shown as the override cursor.
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->pixmap().size(), QSize(24, 24));
    w.List.Drag(ui::Control::vbCancel);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(w.List.List(0), "row 0") << "a cancelled drag drops nothing";

    w.dragRow = 0;
    w.List.Drag(ui::Control::vbBeginDrag);
    // The scripted pointer position decides where vbEndDrag drops: dragRow 0 lands on row 5.
    t.app.pointer().script(rows()->mapToGlobal(rowPoint(5)));
    w.List.Drag(ui::Control::vbEndDrag);
    EXPECT_EQ(w.List.List(5), "row 0");
    EXPECT_FALSE(t.app.drag().active());

    // Drag accepts only its named actions; 7 is not one of them and throws.
    EXPECT_THROW(w.List.Drag(7), ui::RuntimeError);
    w.List.Drag(ui::Control::vbBeginDrag);
    w.Unload();
    EXPECT_FALSE(t.app.drag().active()) << "unloading the window ends its drag";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Files dragged from the desktop onto a point of the list.  What the drop
// itself offers may differ: a source that has ended its drag offers nothing.
struct DesktopDrop {
    QMimeData data;
    // atDrop lets the drop event carry different data from the enter and move events.
    QMimeData* atDrop = &data;
    std::function<void()> beforeDrop = [] {};
    Qt::DropAction action = Qt::IgnoreAction;
    bool accepted = false;

    void onto(QWidget* w, QPoint at) {
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(w, &enter);
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                            Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        // If the move is refused, no drop is sent and accepted stays false.
        if (!move.isAccepted()) return;
        beforeDrop();
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, atDrop, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(w, &drop);
        accepted = drop.isAccepted();
        action = drop.dropAction();
    }
};

TEST_F(ListInput, DesktopFilesDropInTheirOrderOntoTheRowUnderThePointer) {
    testsupport::TempDir dir;
    QList<QUrl> urls;
    for (const char* name : {"c.mp3", "a.mp3", "b.mp3"})
        urls << QUrl::fromLocalFile(dir.write(name, "x"));
    w.List.setOLEDropMode(ui::Control::vbOLEDropManual);
    DesktopDrop drop;
    drop.data.setUrls(urls);
    drop.onto(rows(), rowPoint(2));
    EXPECT_TRUE(drop.accepted);
    EXPECT_EQ(drop.action, Qt::CopyAction);
    ASSERT_EQ(w.List.ListCount(), 23);
    EXPECT_EQ(w.List.List(2), dir.file("c.mp3"));
    EXPECT_EQ(w.List.List(3), dir.file("a.mp3"));
    EXPECT_EQ(w.List.List(4), dir.file("b.mp3"));
    EXPECT_EQ(w.List.List(5), "row 2");

    DesktopDrop text;
    text.data.setText("not a file");
    text.onto(rows(), rowPoint(2));
    EXPECT_FALSE(text.accepted) << "Effect 0 refuses";
    EXPECT_EQ(w.List.ListCount(), 23);
}

TEST_F(ListInput, DropsWithoutUsableFilesOfferNoFileList) {
    testsupport::TempDir dir;
    const QString kept = dir.write("kept.mp3", "x");
    const QString gone = dir.write("gone.mp3", "x");
    QMimeData mixed;
    mixed.setUrls(
        {QUrl("http://example.org/a.mp3"), QUrl::fromLocalFile(gone), QUrl::fromLocalFile(kept)});
    QFile::remove(gone);
    const ui::DataObject data(&mixed);
    // Only local files that still exist are kept, here a single file. Files is 1-based, so both 0
    // and 2 are out of range.
    EXPECT_EQ(data.files(), QStringList({kept}));
    EXPECT_THROW(data.Files(2), ui::RuntimeError);
    EXPECT_THROW(data.Files(0), ui::RuntimeError);

    w.List.setOLEDropMode(ui::Control::vbOLEDropManual);
    // An empty list, a remote address and a missing file each give no usable file, so every drop
    // is refused and the list keeps its 20 rows.
    for (const QList<QUrl>& urls : {QList<QUrl>{}, QList<QUrl>{QUrl("http://example.org/a.mp3")},
                                    QList<QUrl>{QUrl::fromLocalFile(gone)}}) {
        DesktopDrop drop;
        drop.data.setUrls(urls);
        drop.onto(rows(), rowPoint(1));
        EXPECT_FALSE(drop.accepted);
        EXPECT_EQ(w.List.ListCount(), 20);
    }
    EXPECT_FALSE(ui::DataObject(nullptr).GetFormat(ui::vbCFFiles));
}

// The files are read from the source as the drag enters: a source that has
// ended its drag by the drop (it quit) still has its files added, but a file
// removed since the drag entered is not.
TEST_F(ListInput, ADropTakesTheFilesReadAsTheDragEntered) {
    testsupport::TempDir dir;
    const QString kept = dir.write("kept.mp3", "x");
    const QString gone = dir.write("gone.mp3", "x");
    w.List.setOLEDropMode(ui::Control::vbOLEDropManual);
    QMimeData nothing;
    DesktopDrop drop;
    drop.data.setUrls({QUrl::fromLocalFile(gone), QUrl::fromLocalFile(kept)});
    // The drop itself carries no data at all, so the files added can only be those read when the
    // drag entered.
    drop.atDrop = &nothing;
    drop.beforeDrop = [&] { QFile::remove(gone); };
    drop.onto(rows(), rowPoint(1));
    EXPECT_TRUE(drop.accepted);
    ASSERT_EQ(w.List.ListCount(), 21);
    EXPECT_EQ(w.List.List(1), kept);
    EXPECT_EQ(w.List.List(2), "row 1");
}

TEST_F(ListInput, AMegabyteRowIsNeverMeasuredWhole) {
    w.List.AddItem(QString(10'000'000, QChar('x')), 0);
    QCoreApplication::processEvents();
    // Every row reports the fixed row height, and the width hint stays tiny, so the
    // 10-million-character text is never measured.
    EXPECT_EQ(view()->sizeHintForRow(0), height());
    EXPECT_LT(view()->sizeHintForColumn(0), 10) << "no row asks for its text's width";
    const QImage shown = rows()->grab().toImage();
    EXPECT_FALSE(shown.isNull());
    EXPECT_EQ(w.List.List(0).size(), 10'000'000) << "the row itself is whole";
}

}  // namespace
