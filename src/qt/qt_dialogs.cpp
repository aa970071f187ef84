// The host's standard dialogs as Qt dialogs.
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QVBoxLayout>

#include "framework/text/colors.h"
#include "platform/color_dialog.h"
#include "platform/file_dialogs.h"
#include "platform/print_dialogs.h"
#include "qt/file_filter_text.h"
#include "qt/fonts.h"
#include "qt/painter_canvas.h"
#include "qt/qt_host.h"
#include "qt/qt_printer.h"

namespace qt {

namespace {
QWidget* dialog_parent()
{
    // This is null when no window of the program is active; the dialog then opens without a
    // parent.
    return QApplication::activeWindow();
}

QString caption_or_title(const std::string& caption)
{
    return qstr(caption.empty() ? platform::application_title() : caption);
}
} // namespace

platform::message_answer qt_host::show_message(const platform::message_request& request)
{
    // The hook answers before any widget is made, so no message box appears.
    if (message_hook) return message_hook(request);
    using platform::message_buttons;
    QMessageBox box(dialog_parent());
    box.setWindowTitle(caption_or_title(request.caption));
    box.setText(qstr(request.text));
    switch (request.kind) {
    case platform::message_kind::information:
        box.setIcon(QMessageBox::Information);
        break;
    case platform::message_kind::warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case platform::message_kind::error:
        box.setIcon(QMessageBox::Critical);
        break;
    case platform::message_kind::confirmation:
        box.setIcon(QMessageBox::Question);
        break;
    }
    // These defaults already describe the plain OK box; the other button sets replace both values
    // together.
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton escape = QMessageBox::Ok;
    switch (request.buttons) {
    case message_buttons::ok:
        break;
    case message_buttons::ok_cancel:
        buttons = QMessageBox::Ok | QMessageBox::Cancel;
        escape = QMessageBox::Cancel;
        break;
    case message_buttons::yes_no:
        buttons = QMessageBox::Yes | QMessageBox::No;
        escape = QMessageBox::No;
        break;
    case message_buttons::yes_no_cancel:
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        escape = QMessageBox::Cancel;
        break;
    case message_buttons::retry_cancel:
        buttons = QMessageBox::Retry | QMessageBox::Cancel;
        escape = QMessageBox::Cancel;
        break;
    case message_buttons::abort_retry:
        buttons = QMessageBox::Abort | QMessageBox::Retry;
        escape = QMessageBox::Abort;
        break;
    }
    box.setStandardButtons(buttons);
    // Escape and the window's close button count as this button: No for yes_no, Abort for
    // abort_retry, and Cancel wherever it is offered.
    box.setEscapeButton(escape);
    const int pressed = box.exec();
    switch (pressed) {
    case QMessageBox::Ok:
        return platform::message_answer::ok;
    case QMessageBox::Yes:
        return platform::message_answer::yes;
    case QMessageBox::No:
        return platform::message_answer::no;
    case QMessageBox::Retry:
        return platform::message_answer::retry;
    case QMessageBox::Cancel:
        return platform::message_answer::cancel;
    case QMessageBox::Abort:
        return platform::message_answer::abort;
    default:
        // Closed without a button: the answer of the escape button.
        return escape == QMessageBox::No      ? platform::message_answer::no
               : escape == QMessageBox::Ok    ? platform::message_answer::ok
               : escape == QMessageBox::Abort ? platform::message_answer::abort
                                              : platform::message_answer::cancel;
    }
}

// The result is written only after OK; on cancel the caller's string keeps its old value.
bool qt_host::input_query(const platform::input_request& request, std::string& result)
{
    QInputDialog dialog(dialog_parent());
    dialog.setWindowTitle(caption_or_title(request.caption));
    dialog.setLabelText(qstr(request.prompt));
    dialog.setTextValue(qstr(request.value));
    if (dialog.exec() != QDialog::Accepted) return false;
    result = dialog.textValue().toStdString();
    return true;
}

bool qt_host::choose_item(const platform::choice_request& request, int& index)
{
    QDialog dialog(dialog_parent());
    dialog.setObjectName(QStringLiteral("list_choice"));
    dialog.setWindowTitle(caption_or_title(request.caption));
    // The dialog owns the layout and, as their parent, the widgets, so they all go when it leaves
    // the stack.
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(qstr(request.prompt), &dialog));
    auto* list = new QComboBox(&dialog);
    for (const auto& item : request.items)
        list->addItem(qstr(item));
    list->setCurrentIndex(request.index);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // An empty list has the current index -1, so even OK counts as no choice and index stays
    // untouched.
    if (dialog.exec() != QDialog::Accepted || list->currentIndex() < 0) return false;
    index = list->currentIndex();
    return true;
}

// Shows the open or save dialog described by d. The chosen files, file name and filter index are
// written back only after a confirmed choice; on cancel d is unchanged.
bool qt_host::run_file_dialog(platform::file_dialog& d)
{
    const bool save = d.kind == platform::file_dialog_kind::save;
    QFileDialog dialog(dialog_parent(), qstr(d.title));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A save may name a new file. When opening, multiple selection takes precedence and accepts
    // existing files only, whatever file_must_exist says.
    if (save)
        dialog.setFileMode(QFileDialog::AnyFile);
    else if (d.allow_multi_select)
        dialog.setFileMode(QFileDialog::ExistingFiles);
    else
        dialog.setFileMode(d.file_must_exist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The option is a negative: the overwrite question appears only for a save with
    // overwrite_prompt set.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(save && d.overwrite_prompt));
    // The suffix makes the overwrite question ask about the file that will really be written.
    dialog.setDefaultSuffix(qstr(d.clean_default_ext()));
    const QStringList filters = name_filters(d.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // filter_index counts from 1: with three filters, 3 selects filters[2], while 0 or 4
        // leaves the dialog's own selection.
        if (d.filter_index >= 1 && d.filter_index <= filters.size())
            dialog.selectNameFilter(filters[d.filter_index - 1]);
    }
    if (!d.initial_dir.empty()) dialog.setDirectory(qstr(d.initial_dir));
    if (!d.file_name.empty()) {
        // Without an initial folder, the proposed name supplies it: "/data/a.txt" opens /data and
        // selects a.txt. A bare "a.txt" has the path ".", which is skipped so that the dialog
        // keeps its default folder. With an initial folder the name is passed on whole.
        const QFileInfo proposed(qstr(d.file_name));
        if (d.initial_dir.empty() && proposed.path() != QStringLiteral("."))
            dialog.setDirectory(proposed.path());
        dialog.selectFile(d.initial_dir.empty() ? proposed.fileName() : qstr(d.file_name));
    }
    if (dialog.exec() != QDialog::Accepted) return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return false;
    d.files.clear();
    for (const QString& f : chosen)
        d.files.push_back(f.toStdString());
    // The list cannot be empty here, because an empty selection returned above.
    d.file_name = d.files.front();
    // This turns the position back into the 1-based index: the third filter gives 3. An unknown
    // filter, or an empty filter list, gives -1 and keeps the old index. Of two filters with the
    // same text, the first is reported.
    const qsizetype index = filters.indexOf(dialog.selectedNameFilter());
    if (index >= 0) d.filter_index = static_cast<int>(index) + 1;
    return true;
}

bool qt_host::run_color_dialog(platform::color_dialog& d)
{
    // A stored colour may name a system colour (0x80000000 | index): the dialog shows its real value.
    const auto shown = [](platform::color c) {
        const framework::rgb_bytes b = framework::color_to_rgb_bytes(c);
        return QColor(b.red, b.green, b.blue);
    };
    // Qt's custom colours are static and shared by all colour dialogs, so they are loaded from d
    // before each run. The loop stops at the shorter of the two lists; further entries of d are
    // neither shown nor changed.
    for (std::size_t i = 0;
         i < d.custom_colors.size() && i < static_cast<std::size_t>(QColorDialog::customCount()); ++i)
        QColorDialog::setCustomColor(static_cast<int>(i), shown(d.custom_colors[i]));
    QColorDialog dialog(shown(d.colour), dialog_parent());
    if (dialog.exec() != QDialog::Accepted) return false;
    // A QColor holds no system colour index, so after OK a colour that named a system colour is
    // stored as the fixed value it had in the dialog.
    d.colour = color_of(dialog.selectedColor());
    // Custom colours edited in a cancelled dialog are not copied to d, since the return above
    // comes first.
    for (std::size_t i = 0;
         i < d.custom_colors.size() && i < static_cast<std::size_t>(QColorDialog::customCount()); ++i)
        d.custom_colors[i] = color_of(QColorDialog::customColor(static_cast<int>(i)));
    return true;
}

bool qt_host::run_print_dialog(platform::print_dialog& d)
{
    QPrinter& device = printer().device();
    // The dialog edits the host's one shared printer, so its settings carry over to later
    // printing. A count of 0 or less is raised to 1 before it reaches the device.
    device.setCopyCount(std::max(1, d.copies));
    QPrintDialog dialog(&device, dialog_parent());
    if (dialog.exec() != QDialog::Accepted) return false;
    // The count is read from the device, where the dialog stored it.
    d.copies = device.copyCount();
    return true;
}

// The page settings go straight into the shared printer, so nothing is copied to the request and
// the result only tells whether the user confirmed.
bool qt_host::run_printer_setup(platform::printer_setup_dialog&)
{
    QPageSetupDialog dialog(&printer().device(), dialog_parent());
    return dialog.exec() == QDialog::Accepted;
}

bool qt_host::select_directory(const platform::directory_request& request, std::string& result)
{
    // The dialog starts in the requested folder, or in root when none is given.
    const std::string& start = request.directory.empty() ? request.root : request.directory;
    const QString chosen =
        QFileDialog::getExistingDirectory(dialog_parent(), qstr(request.caption), qstr(start));
    // Qt returns an empty string on cancel; the result then keeps its value.
    if (chosen.isEmpty()) return false;
    result = chosen.toStdString();
    return true;
}

} // namespace qt
