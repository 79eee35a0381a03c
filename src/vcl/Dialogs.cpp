#include "Dialogs.h"

#include "qt/FileDialogColumns.h"
#include "qt/ModalWindow.h"
#include "qt/QtConversions.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QSettings>
#include <QTreeView>

namespace vcl {

namespace {

// "Name|pattern" as Qt's "Name (pattern)"; the dialog is told to show only the name.
QString QtNameFilter(const AnsiString& filter) {
    const QString text = qt::ToQString(filter);
    const qsizetype bar = text.indexOf(u'|');
    return bar < 0 ? text : text.left(bar) + QStringLiteral(" (") + text.mid(bar + 1) + u')';
}

// Qt's file model keeps an entry its dialog deleted until the model's listing thread reports the
// deletion. A folder made, or an entry renamed, under that name meanwhile is listed twice; when
// the late report takes one of the two away, the other points at nothing, and the next paint of
// the view crashes. A sort rebuilds the list from the entries the model holds, each once, so one
// is done as soon as a name is listed twice. Only single new rows are checked: the dialog makes
// or renames one entry at a time, and the model's own listing never lists a name twice.
void ListEachNameOnce(QFileDialog& dialog) {
    auto* model = dialog.findChild<QFileSystemModel*>();
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (model == nullptr || details == nullptr) {
        return;
    }
    const auto sortIfListedTwice = [model, details](const QModelIndex& folder,
                                                    const QString& name) {
        int rows = 0;
        for (int row = 0; row < model->rowCount(folder) && rows < 2; ++row) {
            rows += model->fileName(model->index(row, 0, folder)) == name ? 1 : 0;
        }
        if (rows < 2) {
            return;
        }
        // The model sorts again in the same order only after its filters were set.
        model->setNameFilters(model->nameFilters());
        model->sort(details->header()->sortIndicatorSection(),
                    details->header()->sortIndicatorOrder());
    };
    QObject::connect(model, &QAbstractItemModel::rowsInserted, &dialog,
                     [model, sortIfListedTwice](const QModelIndex& folder, int first, int last) {
                         if (first == last) {
                             sortIfListedTwice(folder,
                                               model->fileName(model->index(first, 0, folder)));
                         }
                     });
    QObject::connect(
        model, &QFileSystemModel::fileRenamed, &dialog,
        [model, sortIfListedTwice](const QString& folder, const QString&, const QString& name) {
            sortIfListedTwice(model->index(folder), name);
        });
}

class TQtFileDialogs : public TFileDialogService {
public:
    // Qt's file dialog keeps its history, last folder and view in the user's settings, so a run
    // would start where the last one left off. The program keeps nothing between runs: the user
    // settings are sent where no folder can be made, so they are neither read nor written. Within
    // a run the dialog still remembers its last folder.
    TQtFileDialogs() {
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
        }
    }

    std::optional<std::filesystem::path> Ask(const TFileDialogRequest& request) override {
        QWidget* active = qt::ModalParent();
        QFileDialog dialog(active);
        dialog.setOptions(QFileDialog::DontConfirmOverwrite | QFileDialog::DontUseNativeDialog |
                          QFileDialog::HideNameFilterDetails);
        ListEachNameOnce(dialog);
        dialog.setAcceptMode(request.Kind == TFileDialogKind::Save ? QFileDialog::AcceptSave
                                                                   : QFileDialog::AcceptOpen);
        // The chosen file need not exist, for opening as for saving.
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilter(QtNameFilter(request.Filter));
        dialog.setWindowModality(Qt::ApplicationModal);
        if (!request.FileName.empty()) {
            Propose(dialog, request.FileName);
        }
        dialog.adjustSize();
        qt::ShowColumnsWhole(dialog, [&dialog, active] { PlaceOnScreenOf(dialog, active); });
        TellFolderIfElsewhere(dialog);
        const int result = qt::ExecModal(dialog);
        lastFolder_ = dialog.directory().absolutePath();
        if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        return std::filesystem::path(dialog.selectedFiles().first().toStdString());
    }

private:
    // The first dialog of a run, and one that opens in another folder than the one the user left
    // the last dialog in (as after a failed save), names its folder to screen readers, which read
    // a dialog's name as it opens; the title on screen stays the system's.
    void TellFolderIfElsewhere(QFileDialog& dialog) const {
        const QString folder = dialog.directory().absolutePath();
        if (folder != lastFolder_) {
            dialog.setAccessibleName(dialog.windowTitle() + QStringLiteral(" — ") +
                                     QDir::toNativeSeparators(folder));
        }
    }

    // The dialog cannot open a folder that does not exist and would drop it from the name: it
    // opens in the nearest folder that exists instead, with the rest of the path as the name, so
    // that accepting the proposal names exactly the path proposed.
    static void Propose(QFileDialog& dialog, const std::filesystem::path& name) {
        std::error_code error;
        std::filesystem::path folder = name.parent_path();
        while (name.is_absolute() && !std::filesystem::is_directory(folder, error) &&
               folder.has_relative_path()) {
            folder = folder.parent_path();
        }
        if (!name.is_absolute() || !std::filesystem::is_directory(folder, error)) {
            dialog.selectFile(QString::fromStdString(name.string()));
            return;
        }
        dialog.setDirectory(QString::fromStdString(folder.string()));
        dialog.selectFile(QString::fromStdString(name.lexically_relative(folder).string()));
    }

    // Centred horizontally on the monitor of the active window, with a third of the free height
    // above it.
    static void PlaceOnScreenOf(QFileDialog& dialog, QWidget* active) {
        QScreen* screen = active != nullptr ? active->screen() : QGuiApplication::primaryScreen();
        const QRect area = screen->availableGeometry();
        const QSize size = dialog.frameGeometry().size();
        dialog.move(area.left() + std::max(0, (area.width() - size.width()) / 2),
                    area.top() + std::max(0, (area.height() - size.height()) / 3));
    }

    QString lastFolder_;
};

TFileDialogService* installedService = nullptr;

TFileDialogService& Service() {
    static TQtFileDialogs real;
    return installedService != nullptr ? *installedService : real;
}

std::filesystem::path CutToProposal(const std::filesystem::path& name) {
    const QString text = QString::fromStdString(name.string());
    qsizetype kept = static_cast<qsizetype>(TOpenDialog::kMaxProposedName);
    if (text.size() <= kept) {
        return name;
    }
    // Half of a character outside the basic plane is no character at all.
    if (text[kept - 1].isHighSurrogate()) {
        --kept;
    }
    return std::filesystem::path(text.left(kept).toStdString());
}

} // namespace

void SetFileDialogService(TFileDialogService* service) {
    installedService = service;
}

TOpenDialog::TOpenDialog(TForm&) {}

bool TOpenDialog::Execute() {
    const TFileDialogRequest request{
        .Kind = Kind(), .Filter = filter_, .FileName = CutToProposal(fileName_)};
    const std::optional<std::filesystem::path> chosen = Service().Ask(request);
    chosen_ = chosen.has_value();
    if (chosen_) {
        fileName_ = *chosen;
    }
    return chosen_;
}

} // namespace vcl
