/*
 * Renders the kit's controls in chosen states into PNG files and runs the gallery's scenes one
 * after another. A typical scene makes a Sheet, creates controls as its children, brings them into
 * their states through their own setters or through the mouse events of Hover, PressOn and
 * ReleaseOn, and hands the sheet to Save. The sheet deletes its child controls when it goes out of
 * scope, so nothing made with new is deleted by hand. RenderAll sets the beep and cursor hooks
 * before the first scene and counts the scenes that return false.
 */
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "button.h"
#include "caption_bar.h"
#include "check_box.h"
#include "draw_helpers.h"
#include "drop_down_box.h"
#include "explain_popup.h"
#include "frame_box.h"
#include "frame_window.h"
#include "gallery.h"
#include "hyperlink.h"
#include "instructions_panel.h"
#include "keyboard.h"
#include "keyboard_layout.h"
#include "kit_env.h"
#include "label.h"
#include "list_view.h"
#include "message_box_window.h"
#include "my_edit.h"
#include "palette.h"
#include "picture_button.h"
#include "progress_dialogue.h"
#include "scroll_box.h"
#include "text_displays.h"

namespace gallery {

Sheet::Sheet(int w, int h)
{
    // This has to come before show, which would otherwise put a window on the screen.
    setAttribute(Qt::WA_DontShowOnScreen);
    resize(w, h);
    show();
}

void Sheet::Note(int x, int y, const QString &text)
{
    // The text is only stored here and drawn by paintEvent, so a note may be added at any time
    // before Save.
    notes_.append({QPoint(x, y), text});
    update();
}

void Sheet::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The background covers the whole sheet and so comes before the notes; the controls are child
    // widgets and paint over both.
    kit::DrawLinedBackground(p, 0, 0, width(), height(), true);
    for (const Text &note : notes_) kit::DrawGhostText(p, note.at.x(), note.at.y(), note.text, 11, 20, true);
}

namespace {

// The event goes straight to w and has been handled when this returns; which widget really lies
// under the point plays no part. local is in w's own coordinates. button is the one that caused
// the event, buttons are those held down after it.
void Send(QWidget *w, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, w->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

}  // namespace

void Hover(QWidget *w, QPoint local)
{
    Send(w, QEvent::MouseMove, local, Qt::NoButton, Qt::NoButton);
}
void PressOn(QWidget *w, QPoint local)
{
    Send(w, QEvent::MouseButtonPress, local, Qt::LeftButton, Qt::LeftButton);
}
void ReleaseOn(QWidget *w, QPoint local)
{
    // On release the left button is the cause but no longer held, so buttons is empty.
    Send(w, QEvent::MouseButtonRelease, local, Qt::LeftButton, Qt::NoButton);
}

bool Save(QWidget *w, const QString &folder, const QString &name)
{
    // grab renders the widget with its children and needs nothing on a screen. Both parts go in
    // through one arg call, so a %1 or %2 within the folder's name is left as it is.
    return w->grab().save(QStringLiteral("%1/%2.png").arg(folder, name));
}

namespace {

using Scene = std::function<bool(const QString &folder)>;

// Makes one button for each of seven states, 112 px apart: the first at x 16, the last at 16 + 6 *
// 112 = 688. make has to create the button as a child of the sheet, or it would not be in the
// picture. B is named in the call because it cannot be deduced from a lambda.
template <typename B>
void ButtonRow(Sheet &sheet, int y, const QString &kind, std::function<B *(int x, int y, const QString &)> make)
{
    const char *states[] = {"normal", "hover", "pressed", "disabled", "unavailable", "focused", "blinking"};
    for (int i = 0; i < 7; ++i) {
        const int x = 16 + i * 112;
        sheet.Note(x, y - 16, QString::fromLatin1(states[i]));
        B *b = make(x, y, kind);
        switch (i) {
        case 1: Hover(b); break;
        case 2:
            // The pointer comes onto the button before the press, as it would with a mouse. No
            // release follows, so the picture shows the button held down.
            Hover(b);
            PressOn(b);
            break;
        case 3: b->Enable(false); break;
        case 4: b->SetAvailable(false); break;
        case 5: b->setFocus(); break;
        case 6: b->Blink(true); break;
        default: break;
        }
    }
}

bool Buttons(const QString &folder)
{
    Sheet sheet(800, 260);
    kit::SetSoundHandler({});
    ButtonRow<kit::Button>(sheet, 30, QStringLiteral("Button"),
                           [&](int x, int y, const QString &c) { return new kit::Button(&sheet, x, y, c); });
    ButtonRow<kit::Button>(sheet, 90, QStringLiteral("Alternate"), [&](int x, int y, const QString &c) {
        auto *b = new kit::Button(&sheet, x, y, c);
        b->SetAlternateSkin(true);
        return b;
    });
    ButtonRow<kit::Button>(sheet, 150, QStringLiteral("Lamp"), [&](int x, int y, const QString &c) {
        return new kit::Button(&sheet, x, y, c, 12, {}, {}, {}, -1, QColor(0, 200, 0));
    });
    ButtonRow<kit::SmallButton>(sheet, 210, QStringLiteral("Small"),
                                [&](int x, int y, const QString &c) { return new kit::SmallButton(&sheet, x, y, c); });
    return Save(&sheet, folder, QStringLiteral("buttons"));
}

bool Toggles(const QString &folder)
{
    Sheet sheet(640, 230);
    const char *states[] = {"unchecked", "checked", "hover", "pressed", "disabled", "locked", "faded"};
    for (int i = 0; i < 7; ++i) {
        // Four to a row: i = 5 lands in column 1 of row 1, at x 166 and y 80.
        const int x = 16 + (i % 4) * 150, y = 30 + (i / 4) * 50;
        sheet.Note(x, y - 16, QString::fromLatin1(states[i]));
        auto *box =
            new kit::CheckBox(&sheet, nullptr, QStringLiteral("Exclude words"), x, y, -1, (y % 2), i != 0, {}, 0);
        if (i == 2) Hover(box);
        if (i == 3) {
            Hover(box);
            PressOn(box);
        }
        if (i == 4) box->Enable(false);
        if (i == 5) box->Lock(true);
        if (i == 6) box->Fade(true);
    }
    sheet.Note(466, 64, QStringLiteral("two lines"));
    // This box takes the free eighth place of the grid, at x 16 + 3 * 150 = 466 and y 80. It is
    // given a width of 150 where the others have -1.
    new kit::CheckBox(&sheet, nullptr, QStringLiteral("Do not show this warning again."), 466, 80, 150, 0, true, {}, 0);
    const char *radio[] = {"unselected", "selected", "hover", "pressed"};
    for (int i = 0; i < 4; ++i) {
        const int x = 16 + i * 150, y = 170;
        sheet.Note(x, y - 16, QString::fromLatin1(radio[i]));
        auto *r = new kit::RadioButton(&sheet, nullptr, QStringLiteral("Test mode"), x, y, -1, i != 0, true, {}, 0);
        if (i == 2) Hover(r);
        if (i == 3) {
            Hover(r);
            PressOn(r);
        }
    }
    return Save(&sheet, folder, QStringLiteral("toggles"));
}

bool Boxes(const QString &folder)
{
    Sheet sheet(760, 330);
    const char *states[] = {"normal", "hover", "disabled"};
    for (int i = 0; i < 3; ++i) {
        const int x = 16 + i * 170;
        sheet.Note(x, 14, QString::fromLatin1(states[i]));
        auto *box = new kit::DropDownBox(&sheet, x, 30, 150, 17, {}, 0, 0);
        box->AddItem(QStringLiteral("all words in Word File"));
        box->AddItem(QStringLiteral("Learning List words"));
        // The point is near the right end of the 150 px wide box, not at the default (5, 5).
        if (i == 1) Hover(box, {140, 8});
        if (i == 2) box->Enable(false);
    }
    for (int i = 0; i < 3; ++i) {
        const int x = 16 + i * 120;
        sheet.Note(x, 64, QString::fromLatin1(states[i]));
        // The scroll box asks its callback for the text to show: a Text event is answered with
        // "1.5 s", and the other events are ignored.
        auto *scroll = new kit::ScrollBox(
            &sheet, x, 80, 70, 20,
            [](int, kit::ScrollEvent e, QString *t) {
                if (e == kit::ScrollEvent::Text) *t = QStringLiteral("1.5 s");
            },
            0);
        if (i == 1) {
            Hover(scroll, scroll->DownRect().center());
            Hover(scroll, scroll->UpRect().center());
            PressOn(scroll, scroll->UpRect().center());
        }
        if (i == 2) scroll->Enable(false);
    }
    const char *links[] = {"normal", "pressed", "disabled"};
    for (int i = 0; i < 3; ++i) {
        const int x = 400 + i * 120;
        sheet.Note(x, 64, QString::fromLatin1(links[i]));
        auto *link = new kit::Hyperlink(&sheet, x, 82, QStringLiteral("Online archive"), 12, {}, {}, {});
        if (i == 1) {
            Hover(link);
            PressOn(link);
        }
        if (i == 2) link->Enable(false);
    }
    sheet.Note(16, 114, QStringLiteral("frame box: active, inactive"));
    new kit::FrameBox(&sheet, 16, 130, 200, 80, QStringLiteral("Options"));
    auto *inactive = new kit::FrameBox(&sheet, 230, 130, 200, 80, QStringLiteral("Options"));
    inactive->SetActive(false);
    new kit::FrameBox(&sheet, 444, 130, 120, 80);
    sheet.Note(16, 220, QStringLiteral("frame window: active, inactive"));
    new kit::FrameWindow(&sheet, 16, 236, 200, 80, QStringLiteral("KeyBoard"));
    auto *window = new kit::FrameWindow(&sheet, 230, 236, 200, 80, QStringLiteral("KeyBoard"));
    window->SetActive(0);
    auto *label = new kit::Label(&sheet, 460, 240, QStringLiteral("A label"), 14);
    label->SetColour(kit::colour::Text);
    label->Show(true);
    sheet.Note(600, 220, QStringLiteral("resize grip"));
    // The grip is given a plain widget of its own, 60 by 60, so that it is not attached to the
    // sheet itself. Added to a sheet already shown, that widget stays hidden until its own show.
    QWidget *corner = new QWidget(&sheet);
    corner->setGeometry(600, 240, 60, 60);
    corner->show();
    new kit::ResizeGrip(corner, {});
    bool ok = Save(&sheet, folder, QStringLiteral("boxes"));

    // The open list of a drop-down box.
    Sheet listSheet(200, 120);
    // The box gets a sheet of its own, and Save is given the list and not the sheet, so the
    // picture holds the open list alone.
    auto *box = new kit::DropDownBox(&listSheet, 10, 10, 170, 17, {}, 1, 0);
    for (const char *item : {"all words in Word File", "Learning List words", "Completed words"})
        box->AddItem(QString::fromLatin1(item));
    box->OpenList();
    if (QWidget *list = box->List()) {
        Hover(list, {20, 36});
        ok = Save(list, folder, QStringLiteral("dropdown_list")) && ok;
    }
    box->CloseList();
    return ok;
}

bool Captions(const QString &folder)
{
    const int rows = 5;
    const char *names[rows] = {"active", "close hover", "close pressed", "minimise hover", "inactive"};
    bool ok = true;
    for (int i = 0; i < rows; ++i) {
        Sheet window(400, 40);
        // Hover and PressOn are not used here: the bar's own mouse methods are called with points
        // from its own rectangles, and Paint draws it straight into a picture, without the sheet
        // being rendered.
        kit::CaptionBar bar(&window, 400, QStringLiteral("Word File Manager"), true);
        if (i == 1) bar.MouseMove(bar.CloseRect().center());
        if (i == 2) bar.MouseDown(bar.CloseRect().center());
        if (i == 3) bar.MouseMove(bar.MinimiseRect().center());
        if (i == 4) bar.SetActive(false);
        QPixmap picture(400, 24);
        // A new pixmap has undefined contents, so it is filled first in case Paint leaves pixels
        // out.
        picture.fill(Qt::white);
        QPainter p(&picture);
        bar.Paint(p);
        // The painter has to be finished before the picture is saved.
        p.end();
        ok = picture.save(QStringLiteral("%1/caption_%2.png")
                              .arg(folder)
                              .arg(QString::fromLatin1(names[i]).replace(u' ', u'_'))) &&
             ok;
    }
    return ok;
}

bool MessageBoxes(const QString &folder)
{
    struct Kind {
        const char *name;
        kit::MessageKind kind;
        const char *text;
        const char *check;
    };
    const Kind kinds[] = {
        {"message_ok", kit::kMessageOk, "The word file was exported.", ""},
        {"message_yes_no", kit::kMessageYesNo,
         "Do you really want to reset the scores\nof every word in this word file?", ""},
        {"message_ok_dont_show", kit::kMessageOkDontShow,
         "Words you have completed are left out\nwhile this box is ticked.", ""},
        {"message_yes_no_dont_show", kit::kMessageYesNoDontShow, "Remove the word from the learning list?", ""},
        {"message_with_check", kit::kMessageYesNo, "Delete the word file \"Holiday words\"?", "Also delete its words"},
    };
    bool ok = true;
    for (const Kind &k : kinds) {
        kit::MessageBoxWindow box(nullptr, QString::fromUtf8(k.text), k.kind, QString::fromUtf8(k.check));
        // The box is shown and not run as a dialogue, which would wait for an answer that nobody
        // gives here. The attribute has to be set before show.
        box.setAttribute(Qt::WA_DontShowOnScreen);
        box.show();
        box.OkOrYes()->SetFocus();
        ok = Save(&box, folder, QString::fromLatin1(k.name)) && ok;
    }
    return ok;
}

bool Progress(const QString &folder)
{
    bool ok = true;
    for (int done : {0, 3, 7}) {
        Sheet owner(320, 160);
        // Declared after its owner and so destroyed before it, which keeps the owner from deleting
        // an object on the stack.
        kit::ProgressDialogue progress(&owner, QStringLiteral("Importing word file..."), 7);
        progress.SetProgress(done);
        // The percentage is cut to a whole number: 3 of 7 gives 300 / 7 = 42, so the files are
        // progress_0, progress_42 and progress_100.
        ok = Save(&progress, folder, QStringLiteral("progress_%1").arg(done * 100 / 7)) && ok;
    }
    return ok;
}

// Fills one sheet with text displays, edits, lists and picture buttons and a second with greyed
// controls, then saves the popup by itself, as it is a window outside both sheets. A failed
// picture does not keep the later ones from being made.
bool Displays(const QString &folder)
{
    Sheet sheet(760, 470);
    sheet.Note(16, 10, QStringLiteral("instructions panel"));
    auto *panel = new kit::InstructionsPanel(&sheet, 16, 26, 230, 113);
    panel->ShowTopic(41);
    sheet.Note(260, 10, QStringLiteral("description display"));
    new kit::DescriptionDisplay(&sheet, 260, 26, 230, 60, QStringLiteral("A building people live in."), 1);
    sheet.Note(504, 10, QStringLiteral("unicode displays"));
    new kit::UnicodeDisplay(&sheet, 504, 26, 240, 60, QStringLiteral("das Haus"), true, -4, 4);
    new kit::UnicodeDisplay(&sheet, 504, 92, 240, 60, QStringLiteral("die Straßenbahnhaltestelle"), true, -4, 4);
    new kit::UnicodeDisplay(&sheet, 504, 158, 240, 36, QStringLiteral("the house"), false, 0, 6);
    new kit::UnicodeDisplayMulti(&sheet, 260, 96, 230, 60,
                                 QStringLiteral("Wir fahren morgen mit der Straßenbahn in die Stadt."), 13);
    sheet.Note(16, 150, QStringLiteral("multi-text: normal, hover, disabled"));
    for (int i = 0; i < 3; ++i) {
        auto *m = new kit::MultiTextControl(
            &sheet, 16 + i * 80, 168, 70, 30,
            {{QPoint(0, 0), QStringLiteral("Show")}, {QPoint(10, 14), QStringLiteral("answer")}}, {}, 0);
        if (i == 1) Hover(m);
        if (i == 2) m->Enable(false);
    }
    sheet.Note(260, 170, QStringLiteral("edit: enabled, disabled"));
    auto *edit = new kit::MyEdit(&sheet, 260, 186, 110, 23, 14, 0, {});
    edit->SetText(QStringLiteral("Straße"));
    auto *off = new kit::MyEdit(&sheet, 380, 186, 110, 23, 14, 0, {});
    off->Enable(false);
    sheet.Note(16, 214, QStringLiteral("list view"));
    auto *list = new kit::ListView(&sheet, 16, 230, 230, 150, {});
    list->AddColour(QColor(0, 0, 192));
    list->AddColour(QColor(160, 160, 160));
    for (const char *w : {"Holiday words", "Kitchen", "Verbs of motion"}) list->AddItem(QString::fromUtf8(w), 0);
    list->SetSelected(1);
    sheet.Note(260, 214, QStringLiteral("list view 2"));
    auto *list2 = new kit::ListView2(&sheet, 260, 230, 300, 150, {});
    list2->AddColour(QColor(0, 0, 192));
    list2->AddColour(QColor(160, 160, 160));
    list2->AddItem(QStringLiteral("das Haus"), QStringLiteral("the house"), 1);
    list2->AddItem(QStringLiteral("der Baum"), QStringLiteral("the tree"), 2);
    list2->AddItem(QStringLiteral("gehen"), QStringLiteral("to go"), 1);
    list2->SetCaption(QStringLiteral("Grey words are completed."));
    sheet.Note(580, 214, QStringLiteral("picture buttons"));
    for (int i = 0; i < 3; ++i) {
        const int first[] = {4100, 4110, 4130};
        auto *b = new kit::PictureButton(&sheet, 580 + i * 36, 232, first[i], {}, {}, QString());
        if (i == 1) Hover(b);
    }
    sheet.Note(580, 270, QStringLiteral("hover, pressed"));
    auto *hot = new kit::PictureButton(&sheet, 580, 288, 4100, {}, {}, QString());
    Hover(hot);
    auto *pressed = new kit::PictureButton(&sheet, 616, 288, 4100, {}, {}, QString());
    Hover(pressed);
    PressOn(pressed);
    sheet.Note(16, 390, QStringLiteral("small icons, styled and ghost text"));
    // Icons and styled text are drawn by functions and are no widgets, so a frame window's drawing
    // callback calls them. It captures nothing and can be run at any later paint.
    auto *texts = new kit::FrameWindow(&sheet, 16, 406, 540, 50, QString(), [](QPainter &p) {
        kit::DrawSmallIcon(p, 12, 16, 0);
        kit::DrawSmallIcon(p, 28, 16, 1);
        kit::DrawStyledText(p, 50, 12, QStringLiteral("Word File Details:"), 12, 2, true);
        kit::DrawStyledText(p, 200, 12, QStringLiteral("Show"), 12, 0, true);
        kit::DrawGhostText(p, 260, 12, QStringLiteral("The selected Word is a"), 12, 20, true);
    });
    Q_UNUSED(texts);
    bool ok = Save(&sheet, folder, QStringLiteral("displays"));

    Sheet greyed(520, 190);
    greyed.Note(16, 10, QStringLiteral("inactive instructions panel, disabled list view"));
    auto *inactive = new kit::InstructionsPanel(&greyed, 16, 26, 230, 113);
    inactive->ShowTopic(41);
    inactive->SetActive(0);
    auto *offList = new kit::ListView(&greyed, 260, 26, 230, 150, {});
    offList->AddItem(QStringLiteral("Holiday words"), 0);
    offList->AddItem(QStringLiteral("Kitchen"), 0);
    offList->Enable(false);
    ok = Save(&greyed, folder, QStringLiteral("displays_greyed")) && ok;
    kit::ExplainPopup popup(QStringLiteral("Click to start the Word File & Learning List Manager"),
                            kit::colour::PopupBackground, QPoint(400, 300), true);
    popup.setAttribute(Qt::WA_DontShowOnScreen);
    popup.show();
    return Save(&popup, folder, QStringLiteral("explanation_popup")) && ok;
}

bool KeyBoards(const QString &folder)
{
    bool ok = true;
    for (int i = 0; i < 4; ++i) {
        Sheet sheet(440, 190);
        kit::KeyBoard board(&sheet, 10, 8, {});
        // Shift is pressed and released, the comma keeping both under the one if. The release goes
        // to the same Area, at the default point.
        if (i == 1) PressOn(board.Area(), kit::keys::Slot(kit::keys::kShift).rect.center()), ReleaseOn(board.Area());
        // No release follows, so the key is still held when the picture is taken.
        if (i == 2) PressOn(board.Area(), kit::keys::Slot(21).rect.center());
        if (i == 3) board.Enable(false);
        const char *names[] = {"keyboard", "keyboard_shift", "keyboard_key_down", "keyboard_disabled"};
        ok = Save(&sheet, folder, QString::fromLatin1(names[i])) && ok;
    }
    return ok;
}

}  // namespace

int RenderAll(const QString &folder, const QString &startFolder)
{
    // Both are set before the first scene: a beep does nothing, and the pointer the kit is told of
    // lies far outside the sheets, so that the real mouse does not decide how a control looks.
    kit::SetBeepHandler([] {});
    kit::SetCursorSource([] { return QPoint(-1000, -1000); });
    // ShellWindows needs the start folder as well, so a lambda brings it into the shape of the
    // other scenes. Its reference stays valid because the array does not outlive the call.
    const Scene scenes[] = {
        Buttons,  Toggles,        Boxes,
        Captions, MessageBoxes,   Progress,
        Displays, KeyBoards,      InfoPanels,
        Fonts,    ArtpakPictures, [&startFolder](const QString &f) { return ShellWindows(f, startFolder); }};
    int failed = 0;
    // A scene counts once however many of its pictures failed, and the rest still run, so the
    // result lies between 0 and 12.
    for (const Scene &scene : scenes) failed += scene(folder) ? 0 : 1;
    return failed;
}

}  // namespace gallery
