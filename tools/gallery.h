#pragma once
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

// A scene: a window with controls put into given states, saved as one PNG.
namespace gallery {

class Sheet : public QWidget {
public:
    Sheet(int w, int h);
    // A grey note naming a state, drawn on the sheet.
    void Note(int x, int y, const QString &text);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    struct Text {
        QPoint at;
        QString text;
    };
    QList<Text> notes_;
};

// Synthetic input, as a user would give it.
void Hover(QWidget *w, QPoint local = {5, 5});
void PressOn(QWidget *w, QPoint local = {5, 5});
void ReleaseOn(QWidget *w, QPoint local = {5, 5});

// Saves a widget's rendering as <folder>/<name>.png; returns false on failure.
bool Save(QWidget *w, const QString &folder, const QString &name);

// The information panels, with a word and word file of their own.
bool InfoPanels(const QString &folder);
// Candidate faces for bold Tahoma side by side.
bool Fonts(const QString &folder);
// Every artpak bitmap at its size and enlarged.
bool ArtpakPictures(const QString &folder);
// The main window (also busy), the About window, the text-list preview and the splash; startFolder
// holds word_files/ and res/.
bool ShellWindows(const QString &folder, const QString &startFolder);

// Every scene, rendered into the folder. Returns the number of scenes that could not be saved.
int RenderAll(const QString &folder, const QString &startFolder);

}  // namespace gallery
