/*
 * Handles the playlist list's mouse, key and drop events, keeping its display texts row for row
 * with the paths in DataForm.ListaCale. A click selects the same row in ListaCale and reads that
 * path's tag. A double-click plays through the controller. A left-button drag moves a row in both
 * lists at once. A desktop drop inserts the dropped media files at the row under the pointer. Rows
 * come from a height in twips: it is turned into pixels, divided by the item height and offset by
 * the list's top row.
 */
#include <QFileInfo>
#include <cmath>

#include "app/PlenkApp.h"
#include "persistence/KeyShortcut.h"
#include "platform/ui/RuntimeError.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Twips.h"
#include "playlist/ClsPl.h"
#include "playlist/MediaLibrary.h"
#include "playlist/MediaTypes.h"
#include "playlist/Playlist.h"
#include "shared/DataForm.h"
#include "windows/FormMeniuri.h"
#include "windows/Main.h"

using ui::step;

namespace {

// The key code that, after any shortcut handling, goes on to the playlist operations'
// StergeFisier.
constexpr int kDeleteKey = 46;

}  // namespace

void Playlist::connectList() {
    PicList.Click.connect([this] { PicList_Click(); });
    PicList.DblClick.connect([this] { PicList_DblClick(); });
    PicList.MouseMove.connect(
        [this](int b, int s, float x, float y) { PicList_MouseMove(b, s, x, y); });
    PicList.DragOver.connect(
        [this](ui::Control& c, float x, float y, int state) { PicList_DragOver(c, x, y, state); });
    PicList.DragDrop.connect(
        [this](ui::Control& c, float x, float y) { PicList_DragDrop(c, x, y); });
    PicList.KeyDown.connect([this](int& code, int shift) { PicList_KeyDown(code, shift); });
    PicList.MouseUp.connect(
        [this](int b, int s, float x, float y) { PicList_MouseUp(b, s, x, y); });
    PicList.OLEDragOver.connect(
        [this](ui::DataObject& d, int& e, int b, int s, float x, float y, int state) {
            PicList_OLEDragOver(d, e, b, s, x, y, state);
        });
    PicList.OLEDragDrop.connect([this](ui::DataObject& d, int& e, int b, int s, float x, float y) {
        PicList_OLEDragDrop(d, e, b, s, x, y);
    });
}

// Twips become whole pixels, then visible rows, then list rows; e.g. Y 600 at 15 twips per pixel
// is 40 px, which at an item height of 16 is visible row 2, or row 12 with row 10 on top. The
// result can pass the last row.
int Playlist::rowUnder(const ui::ListBox& list, float Y) const {
    const int itemHeight = list.SendMessageA(ui::LB_GETITEMHEIGHT, 0, 0);
    const int pixels = static_cast<int>(std::nearbyint(Y / app().screen().TwipsPerPixelY()));
    return pixels / itemHeight + list.TopIndex();
}

// With 5 rows a pointer under row 8 gives 4; an empty list gives -1 whatever Y is.
int Playlist::ListRowCalc(const ui::ListBox& list, float Y) const {
    return std::min(rowUnder(list, Y), list.ListCount() - 1);
}

void Playlist::ListRowMove(ui::ListControl& pobjLB, int pintOldRow, int pintNewRow) {
    // Equal rows leave the list as it is.
    if (pintOldRow == pintNewRow) return;
    pobjLB.moveListText(pintOldRow, pintNewRow);
}

void Playlist::PicList_Click() {
    // ListIndex is -1 when no row is selected, and then nothing happens.
    const int row = PicList.ListIndex();
    if (row < 0) return;
    ui::ListBox& paths = form<DataForm>().ListaCale;
    // Selecting the same row in ListaCale makes its Text that row's path, so the selection must
    // come before the tag read.
    step([&] { paths.setSelected(row, true); });
    step([&] { form<MediaLibrary>().readTag(paths.Text()); });
}

void Playlist::PicList_DblClick() {
    playSelectedRow(MainCtl.get());
}

void Playlist::playSelectedRow(ClsMain& main) {
    step([&] {
        // A paused player is stopped before Play starts the selected row.
        if (form<Main>().StarePlayer.Caption() == "Paused") main.SStop();
    });
    step([&] { form<DataForm>().FromPlaylist.setCaption("True"); });
    step([&] { main.Play(); });
    step([&] { form<DataForm>().SongNumber.setCaption(QString::number(PicList.ListIndex())); });
}

void Playlist::PicList_MouseMove(int Button, int, float, float Y) {
    // Every move clears the hover looks, whether or not a drag begins.
    hover(nullptr);
    if (Button != ui::vbLeftButton || Resizing) return;
    // The pressed row is kept so the drop can move it.
    DragRow = ListRowCalc(PicList, Y);
    PicList.Drag(ui::Control::vbBeginDrag);
}

void Playlist::PicList_DragOver(ui::Control&, float, float Y, int) {
    // The selection follows the pointer while a row is dragged over the list.
    step([&] { PicList.setListIndex(ListRowCalc(PicList, Y)); });
}

void Playlist::PicList_DragDrop(ui::Control&, float, float Y) {
    // Both lists get the same move so their rows stay paired; e.g. DragRow 1 dropped on row 4
    // shifts rows 2 to 4 up by one, and the old row 1 lands at 4.
    step([&] { ListRowMove(PicList, DragRow, ListRowCalc(PicList, Y)); });
    step([&] { ListRowMove(form<DataForm>().ListaCale, DragRow, ListRowCalc(PicList, Y)); });
    step([&] { PicList.setSelected(ListRowCalc(PicList, Y), true); });
}

// The list keeps the keys that move through it, whatever shortcut they also name.
void Playlist::PicList_KeyDown(int& KeyCode, int) {
    if (!ui::ListBox::movingKey(KeyCode)) app().module<KeyShortcut>().ProcessShortcutKey(KeyCode);
    // The Delete key reaches StergeFisier whether or not it also named a shortcut.
    if (KeyCode == kDeleteKey) pl().StergeFisier();
}

void Playlist::PicList_MouseUp(int Button, int, float X, float Y) {
    // Only a right-button release selects and shows the playlist menu.
    if (Button != ui::vbRightButton) return;
    const ui::Screen& screen = app().screen();
    const int px = static_cast<int>(std::nearbyint(X / screen.TwipsPerPixelX()));
    const int py = static_cast<int>(std::nearbyint(Y / screen.TwipsPerPixelY()));
    // The row lookup rather than the item-from-point message, whose answer
    // keeps 16 bits of the row.
    const int row = PicList.rowAtPoint({px, py});
    step([&] {
        // A release below the rows gives -1 and keeps the current selection.
        if (row >= 0) PicList.setSelected(row, true);
    });
    step([&] { PopupMenu(form<FormMeniuri>().MeniuPlaylist); });
}

void Playlist::PicList_OLEDragOver(ui::DataObject& Data, int& Effect, int, int, float, float, int) {
    // Only a drag that carries files is offered a copy.
    Effect = Data.GetFormat(ui::vbCFFiles) ? ui::vbDropEffectCopy : ui::vbDropEffectNone;
}

void Playlist::PicList_OLEDragDrop(ui::DataObject& Data, int& Effect, int, int, float, float Y) {
    if (!Data.GetFormat(ui::vbCFFiles)) {
        Effect = ui::vbDropEffectNone;
        return;
    }
    DataForm& data = form<DataForm>();
    // The row the files go to is the one under the pointer as the user saw
    // the list: a folder's files, walked first, only append after it.
    const int at = std::clamp(rowUnder(PicList, Y), 0, data.ListaCale.ListCount());
    data.Foldere.Clear();
    step([&] { data.File1.setPath(data.programFile("\\Playlists\\")); });
    // L1 is emptied so it holds only this drop's files.
    L1.Clear();
    for (const QString& item : Data.files()) {
        const QFileInfo info(item);
        // Folders are handed on whole; files are kept only if they exist, count as droppable media
        // and fit on one line.
        if (info.isDir())
            pl().AdaugaFolderDrag(item);
        else if (info.isFile() && isDroppableMedia(item) && fitsOnOneLine(item))
            L1.AddItem(item);
    }
    // The drop is accepted even when no file was kept.
    Effect = ui::vbDropEffectCopy;
    if (L1.ListCount() > 0) insertDropped(at);
}

void Playlist::insertDropped(int at) {
    ui::ListBox& paths = form<DataForm>().ListaCale;
    // The insertion row is kept in AddToIndex.
    form<DataForm>().AddToIndex.setCaption(QString::number(at));
    // Each path goes one row after the one before, keeping the drop's order; at 3 with two files
    // they land at rows 3 and 4.
    for (int j = 0; j < L1.ListCount(); ++j)
        paths.AddItem(L1.List(j), at + j);
    // The display texts follow the paths, then the jump list is rebuilt.
    pl().ListNoCharDragDrop(PicList, L1);
    pl().SetJumpList();
}
