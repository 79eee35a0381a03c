// A plain Qt program with the widgets of the main window, written the usual way: a frame, text
// labels in the main window's fonts, picture labels from Qt resources, a check box and a read-only
// text view below the fold, in a window with an icon.

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QWidget>

namespace {

// The parent owns each label, so nothing here deletes it. No layout places the widgets: a label is
// moved by hand, and adjustSize() must come after setFont(), or the label would take the size of
// its text in the default font.
QLabel* TextLabel(QWidget* parent, const QString& text, const QFont& font, Qt::GlobalColor colour,
                  int x, int y) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    // Starting from the label's present palette keeps its other colours and changes only that of
    // the text.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->move(x, y);
    label->adjustSize();
    return label;
}

void PictureLabel(QWidget* parent, const QString& picture, int x, int y) {
    auto* label = new QLabel(parent);
    // The name fills the %1, so "Save" loads :/pictures/Save.png. A name missing from the
    // resources gives a null pixmap and no error.
    label->setPixmap(QPixmap(QStringLiteral(":/pictures/%1.png").arg(picture)));
    label->move(x, y);
    label->adjustSize();
}

QFont Font(const QString& family, int pixels, bool bold) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Declared after the application, the window is destroyed before it, as Qt requires of
    // widgets, and takes its children with it.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Смехотвор"));
    window.setWindowIcon(QIcon(QStringLiteral(":/pictures/MainIcon.png")));
    window.setFixedSize(409, 127);
    QPalette black = window.palette();
    black.setColor(QPalette::Window, Qt::black);
    window.setPalette(black);

    auto* frame = new QFrame(&window);
    frame->setFrameStyle(QFrame::Box | QFrame::Raised);
    frame->setGeometry(8, 80, 393, 41);
    TextLabel(&window, QStringLiteral("Смехотворченко"), Font("Liberation Sans", 24, true),
              Qt::green, 16, 88);
    TextLabel(&window, QStringLiteral("За этот сеанс ты получил такие фамилии"),
              Font("Liberation Sans", 13, true), Qt::red, 56, 128);
    // Of siblings at the same position the one created later lies on top, so the order of these
    // two calls matters, as it does for Collapse and Expand.
    PictureLabel(&window, "GenerateRed", 152, 48);
    PictureLabel(&window, "GenerateMagenta", 152, 48);
    PictureLabel(&window, "Save", 112, 0);
    PictureLabel(&window, "Information", 168, 0);
    PictureLabel(&window, "Collapse", 8, 0);
    PictureLabel(&window, "Expand", 8, 0);
    PictureLabel(&window, "Open", 56, 0);
    PictureLabel(&window, "Author", 216, 0);
    TextLabel(&window, QStringLiteral("00"), Font("Comic Neue", 27, false), Qt::yellow, 312, 0);

    auto* check = new QCheckBox(QStringLiteral("Подставлять имя"), &window);
    check->setFont(Font("Liberation Sans", 11, true));
    check->setGeometry(8, 48, 129, 25);
    auto* list = new QPlainTextEdit(&window);
    list->setReadOnly(true);
    list->setFont(Font("Liberation Sans", 24, true));
    // The view begins at 152 while the window is 127 high, so it is created but lies wholly
    // outside the visible area.
    list->setGeometry(0, 152, 409, 284);

    window.show();
    return QApplication::exec();
}
