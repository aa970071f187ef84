/*
 * Builds the Qt widget of a platform control and carries state between the two.
 * make_control_widget chooses the widget class by the control's kind and connects its signals; a
 * handler finds the control again through the form window and passes the user's input to it.
 * update_control_widget goes the other way and casts the widget by that same kind, so the widget
 * must have been made for the control it is updated from. Setting widget state can raise signals
 * too, so updates block them, set a flag, or rely on signals that only user input raises.
 */
#include "qt/control_widgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

#include "platform/basic_controls.h"
#include "platform/choice_controls.h"
#include "platform/desktop.h"
#include "platform/draw_grid.h"
#include "platform/host.h"
#include "platform/paint_box.h"
#include "platform/panels.h"
#include "platform/range_controls.h"
#include "platform/user_input.h"
#include "qt/custom_widgets.h"
#include "qt/drawn_widgets.h"
#include "qt/fonts.h"
#include "qt/form_window.h"
#include "qt/grid_widget.h"
#include "qt/painter_canvas.h"

namespace qt {

namespace {
using platform::control_kind;

// Looks the control up at the moment of the signal, so handlers hold no pointer to it. The result
// is null when the widget has no control or one of another type, and callers test for that before
// acting.
template <class T> T* model(form_window* w, const QWidget* widget)
{
    return dynamic_cast<T*>(w->model_of_widget(widget));
}

QStringList qlist(const std::vector<std::string>& items)
{
    QStringList out;
    out.reserve(static_cast<qsizetype>(items.size()));
    for (const auto& i : items)
        out << qstr(i);
    return out;
}

// The button group gets a name because update_radio_group finds it again with findChild, and the
// grid becomes the box's layout simply by being constructed with it. The buttons themselves are
// made in the first update that has items.
QWidget* make_radio_group(form_window* w, QWidget* parent)
{
    auto* box = new QGroupBox(parent);
    auto* buttons = new QButtonGroup(box);
    buttons->setObjectName("buttons");
    new QGridLayout(box);
    QObject::connect(buttons, &QButtonGroup::idClicked, box, [w, box](int id) {
        if (auto* g = model<platform::radio_group>(w, box)) platform::pick_item(*g, id);
    });
    return box;
}

// Compares the button texts with the items first and rebuilds the buttons only on a difference;
// the checked state is set afresh each time.
void update_radio_group(QGroupBox& box, const platform::radio_group& g)
{
    box.setTitle(qstr(g.caption()));
    auto* buttons = box.findChild<QButtonGroup*>("buttons");
    auto* layout = static_cast<QGridLayout*>(box.layout());
    const QList<QAbstractButton*> now = buttons->buttons();
    bool same = now.size() == static_cast<qsizetype>(g.items().size());
    for (qsizetype i = 0; same && i < now.size(); ++i)
        same = now[i]->text() == qstr(g.items()[static_cast<std::size_t>(i)]);
    if (!same) {
        // The loop runs over a copy of the group's list, so removing buttons does not disturb it.
        // Deleting a button also takes it out of the grid.
        for (QAbstractButton* b : now) {
            buttons->removeButton(b);
            delete b;
        }
        const int columns = std::max(1, g.columns);
        // Rounds up, so that the items fill column after column: 5 items in 2 columns give (5 + 2
        // - 1) / 2 = 3 per column, and item 3 lands in row 0 of column 1.
        const int per_column = (static_cast<int>(g.items().size()) + columns - 1) / columns;
        for (std::size_t i = 0; i < g.items().size(); ++i) {
            auto* b = new QRadioButton(qstr(g.items()[i]), &box);
            const int index = static_cast<int>(i);
            // The button's id is its item index; idClicked passes it straight to pick_item, and
            // the check below compares it with item_index().
            buttons->addButton(b, index);
            layout->addWidget(b, per_column > 0 ? index % per_column : 0,
                              per_column > 0 ? index / per_column : 0);
        }
    }
    const QSignalBlocker block(buttons);
    // An exclusive group refuses to uncheck its checked button, so an item_index() that matches no
    // button could not clear the choice. Exclusivity is lifted while the states are set.
    buttons->setExclusive(false);
    for (QAbstractButton* b : buttons->buttons())
        b->setChecked(buttons->id(b) == g.item_index());
    buttons->setExclusive(true);
}

QWidget* make_combo(form_window* w, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    // The activated signal comes only from the user's choice, not from setCurrentIndex, so an
    // update does not pick an item in the model.
    QObject::connect(combo, &QComboBox::activated, combo, [w, combo](int index) {
        if (auto* c = model<platform::combo_box>(w, combo)) platform::pick_item(*c, index);
    });
    return combo;
}

// The order matters: editability first, since it creates the line edit, then the items, the index
// and last the text.
void update_combo(QComboBox& combo, form_window* w, const platform::combo_box& c)
{
    const QSignalBlocker block(combo);
    const bool editable = c.style != platform::combo_style::drop_down_list;
    if (combo.isEditable() != editable) {
        combo.setEditable(editable);
        if (editable) {
            // Qt makes a new line edit when a combo box turns editable and drops it when it turns
            // back, so the connection is made at each such change and not in make_combo.
            QObject::connect(combo.lineEdit(), &QLineEdit::textEdited, &combo,
                             [w, box = &combo](const QString& text) {
                                 if (auto* m = model<platform::combo_box>(w, box))
                                     platform::type_text(*m, text.toStdString());
                             });
        }
    }
    const QStringList items = qlist(c.items());
    QStringList now;
    for (int i = 0; i < combo.count(); ++i)
        now << combo.itemText(i);
    // Refilling resets the current item and closes off what the user was doing in the list, so it
    // happens only when the items differ.
    if (now != items) {
        combo.clear();
        combo.addItems(items);
    }
    combo.setMaxVisibleItems(std::max(1, c.drop_down_count));
    combo.setCurrentIndex(c.item_index());
    // Comes after setCurrentIndex, which may put the item's text in the line edit. Equal text is
    // left alone, so the cursor stays where the user is typing.
    if (editable && combo.currentText() != qstr(c.text())) combo.setEditText(qstr(c.text()));
}

QWidget* make_list(form_window* w, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->viewport()->setAcceptDrops(false);
    // A press carries the Ctrl state along as `extend`; the keyboard handler below picks without
    // it.
    QObject::connect(list, &QListWidget::itemPressed, list, [w, list](QListWidgetItem* item) {
        auto* l = model<platform::list_box>(w, list);
        if (!l || !item) return;
        const bool extend = QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
        platform::pick_item(*l, list->row(item), extend);
    });
    // A mouse press changes the current row as well; without the button test one press would pick
    // twice, the second time without `extend`. The row is -1 when the list loses its current item.
    QObject::connect(list, &QListWidget::currentRowChanged, list, [w, list](int row) {
        // Moves by the keyboard; a mouse press is handled above.
        if (QGuiApplication::mouseButtons() != Qt::NoButton || row < 0) return;
        if (auto* l = model<platform::list_box>(w, list)) platform::pick_item(*l, row);
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list, [w, list](QListWidgetItem*) {
        if (auto* l = model<platform::list_box>(w, list); l && l->usable() && l->on_dbl_click)
            platform::dispatch_call(l->on_dbl_click);
    });
    return list;
}

// Items are replaced only when their texts differ; current row and selection are then copied from
// the model with signals blocked, so they do not come back as picks.
void update_list(QListWidget& list, const platform::list_box& l)
{
    const QSignalBlocker block(list);
    if (l.font_colour != platform::default_color) {
        QPalette pal = list.palette();
        pal.setColor(QPalette::Text, qcolor(l.font_colour));
        list.setPalette(pal);
    }
    list.setSelectionMode(l.multi_select ? QAbstractItemView::ExtendedSelection
                                         : QAbstractItemView::SingleSelection);
    const QStringList items = qlist(l.items());
    bool same = list.count() == items.size();
    for (int i = 0; same && i < list.count(); ++i)
        same = list.item(i)->text() == items[i];
    if (!same) {
        list.clear();
        list.addItems(items);
    }
    // NoUpdate moves the current row without selecting it; the loop below then sets the selection
    // row by row from the model.
    list.setCurrentRow(l.item_index(), QItemSelectionModel::NoUpdate);
    for (int i = 0; i < list.count(); ++i)
        list.item(i)->setSelected(l.selected(i));
}

// Both kinds share QAbstractSlider and platform::range_control, so one connection serves them. A
// track bar must get a QSlider, because update_range casts to it.
QWidget* make_range(form_window* w, platform::control& c, QWidget* parent)
{
    QAbstractSlider* slider = nullptr;
    if (c.kind() == control_kind::track_bar) {
        auto* s = new QSlider(parent);
        s->setTickPosition(QSlider::TicksBelow);
        slider = s;
    } else {
        slider = new QScrollBar(parent);
    }
    QObject::connect(slider, &QAbstractSlider::valueChanged, slider, [w, slider](int v) {
        if (auto* r = model<platform::range_control>(w, slider)) platform::move_to(*r, v);
    });
    return slider;
}

void update_range(QAbstractSlider& slider, const platform::range_control& r)
{
    // A new range can clamp the old value and raise valueChanged, which would move the model to
    // the clamped value.
    const QSignalBlocker block(slider);
    slider.setOrientation(r.orientation == platform::orientation::horizontal ? Qt::Horizontal : Qt::Vertical);
    // The range goes first, since setValue clamps to it: with an old range of 0 to 10, a new
    // position of 50 would end as 10.
    slider.setRange(r.min(), r.max());
    slider.setValue(r.position());
    if (auto* t = dynamic_cast<const platform::track_bar*>(&r)) {
        static_cast<QSlider&>(slider).setTickInterval(std::max(1, t->frequency));
    } else if (auto* s = dynamic_cast<const platform::scroll_bar*>(&r)) {
        slider.setSingleStep(std::max(1, s->small_change));
        slider.setPageStep(std::max(1, s->large_change));
    }
}
} // namespace

// Returns a widget in every case, a plain QWidget if nothing else fits. The handlers use the
// widget itself as context, so their connections end with it. A new kind needs a matching cast in
// update_control_widget.
QWidget* make_control_widget(form_window& window, platform::control& c, QWidget* parent)
{
    form_window* w = &window;
    switch (c.kind()) {
    case control_kind::label: {
        auto* label = new QLabel(parent);
        // Lets the label receive mouse moves while no button is held.
        label->setMouseTracking(true);
        return label;
    }
    case control_kind::edit: {
        auto* e = new QLineEdit(parent);
        // With drops off, a drag over the field goes on to the nearest parent that accepts it.
        e->setAcceptDrops(false);
        // textEdited is raised by the user's edits but not by setText, so this field needs no
        // updating flag.
        QObject::connect(e, &QLineEdit::textEdited, e, [w, e](const QString& text) {
            if (auto* m = model<platform::edit>(w, e)) platform::type_text(*m, text.toStdString());
        });
        return e;
    }
    case control_kind::memo: {
        auto* m = new QPlainTextEdit(parent);
        m->setAcceptDrops(false);
        // textChanged also fires for setPlainText, so the handler ignores changes made while
        // update_control_widget has the flag set. Before the first update the property is unset,
        // which counts as not updating.
        QObject::connect(m, &QPlainTextEdit::textChanged, m, [w, m] {
            if (auto* model_memo = model<platform::memo>(w, m);
                model_memo && m->property("zento_updating") != true)
                platform::type_text(*model_memo, m->toPlainText().toStdString());
        });
        return m;
    }
    case control_kind::button: {
        auto* b = new QPushButton(parent);
        // In a dialog, an auto-default button takes Enter merely by having the focus; with this
        // off, is_default decides.
        b->setAutoDefault(false);
        QObject::connect(b, &QPushButton::clicked, b, [w, b] {
            if (auto* m = model<platform::button>(w, b)) platform::click(*m);
        });
        return b;
    }
    case control_kind::tool_button: {
        auto* b = new QToolButton(parent);
        QObject::connect(b, &QToolButton::clicked, b, [w, b] {
            if (auto* m = model<platform::tool_button>(w, b)) platform::click(*m);
        });
        return b;
    }
    case control_kind::check_box: {
        auto* b = new QCheckBox(parent);
        // The box has already flipped itself when clicked arrives; the next update sets it again
        // from checked().
        QObject::connect(b, &QCheckBox::clicked, b, [w, b] {
            if (auto* m = model<platform::check_box>(w, b)) platform::toggle(*m);
        });
        return b;
    }
    case control_kind::radio_group:
        return make_radio_group(w, parent);
    case control_kind::combo_box:
        return make_combo(w, parent);
    case control_kind::list_box:
        return make_list(w, parent);
    case control_kind::track_bar:
    case control_kind::scroll_bar:
        return make_range(w, c, parent);
    case control_kind::panel:
        return new panel_widget(window, parent);
    case control_kind::status_bar:
        return new status_widget(window, parent);
    case control_kind::draw_grid:
        return new grid_widget(window, parent);
    case control_kind::paint_box:
    case control_kind::image:
        return new paint_widget(window, parent);
    case control_kind::custom:
        // A family without `make`, or whose `make` returns null, falls through to the plain widget
        // as well.
        if (const custom_widget_family* family = custom_widgets().find(c.custom_type());
            family && family->make)
            if (QWidget* made = family->make(window, c, parent)) return made;
        break; // an unknown family shows as an empty area
    }
    return new QWidget(parent);
}

// Applies the shared state first, then the state of the kind, and visibility last, so that a
// widget appears with its contents already set. The static casts are unchecked and depend on the
// kind being the one the widget was made for.
void update_control_widget(QWidget& w, platform::control& c)
{
    w.setGeometry(c.left(), c.top(), c.width(), c.height());
    w.setEnabled(c.enabled());
    const bool shows_hint = c.show_hint || c.kind() == control_kind::tool_button;
    w.setToolTip(shows_hint ? qstr(c.hint) : QString());
    // For a control with a popup, right clicks reach the widget as plain mouse events and Qt's own
    // menu, such as the one of a line edit, stays away.
    w.setContextMenuPolicy(c.popup ? Qt::PreventContextMenu : Qt::DefaultContextMenu);
    auto* window = dynamic_cast<form_window*>(w.window());
    // These kinds paint their background with the palette's Base role; the label's case below uses
    // Window instead.
    const bool has_base = c.kind() == control_kind::edit || c.kind() == control_kind::memo ||
                          c.kind() == control_kind::list_box || c.kind() == control_kind::combo_box;
    if (has_base && c.colour != platform::default_color) {
        QPalette pal = w.palette();
        pal.setColor(QPalette::Base, qcolor(c.colour));
        w.setPalette(pal);
    }
    switch (c.kind()) {
    case control_kind::label: {
        auto& label = static_cast<QLabel&>(w);
        auto& m = static_cast<platform::label&>(c);
        label.setText(qstr(platform::strip_accelerator(m.caption())));
        QPalette pal = label.palette();
        pal.setColor(QPalette::WindowText, qcolor(m.font_color()));
        if (m.colour != platform::default_color) pal.setColor(QPalette::Window, qcolor(m.colour));
        label.setPalette(pal);
        // A QLabel does not paint its Window colour unless it fills its background, so both the
        // colour and the transparency count here.
        label.setAutoFillBackground(!m.transparent && m.colour != platform::default_color);
        label.setAlignment((m.alignment_of_text == platform::text_alignment::right    ? Qt::AlignRight
                            : m.alignment_of_text == platform::text_alignment::center ? Qt::AlignHCenter
                                                                                      : Qt::AlignLeft) |
                           Qt::AlignTop);
        // Follows setText because the size hint depends on the text. The widget only grows: a
        // width of 40 with a hint of 63 becomes 63, while a width of 90 stays. The control's own
        // bounds are not changed here.
        if (m.auto_size)
            label.resize(std::max(c.width(), label.sizeHint().width()),
                         std::max(c.height(), label.sizeHint().height()));
        break;
    }
    case control_kind::edit: {
        auto& e = static_cast<QLineEdit&>(w);
        auto& m = static_cast<platform::edit&>(c);
        const QSignalBlocker block(e);
        // setText moves the cursor to the end, so it is skipped while the texts agree, as they do
        // after typing the model took over unchanged.
        if (e.text() != qstr(m.text())) e.setText(qstr(m.text()));
        e.setReadOnly(m.read_only);
        // Zero or less means no limit of the control's own; 32767 is the default of QLineEdit.
        e.setMaxLength(m.max_length > 0 ? m.max_length : 32767);
        e.setEchoMode(m.password_char ? QLineEdit::Password : QLineEdit::Normal);
        break;
    }
    case control_kind::memo: {
        auto& e = static_cast<QPlainTextEdit&>(w);
        auto& m = static_cast<platform::memo&>(c);
        e.setReadOnly(m.read_only);
        e.setLineWrapMode(m.word_wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        const QString text = qstr(m.text());
        // Replacing the whole text would lose the cursor and the undo history, so it is done only
        // on a real difference.
        if (e.toPlainText() != text) {
            e.setProperty("zento_updating", true);
            e.setPlainText(text);
            e.setProperty("zento_updating", false);
        }
        break;
    }
    case control_kind::button: {
        auto& b = static_cast<QPushButton&>(w);
        auto& m = static_cast<platform::button&>(c);
        b.setText(qstr(m.caption()));
        b.setDefault(m.is_default);
        break;
    }
    case control_kind::tool_button: {
        auto& b = static_cast<QToolButton&>(w);
        auto& m = static_cast<platform::tool_button&>(c);
        // The glyphs "arrow_up" and "arrow_down" are the arrows of the desktop's style.
        const Qt::ArrowType arrow = !m.caption().empty()     ? Qt::NoArrow
                                    : m.glyph == "arrow_up"   ? Qt::UpArrow
                                    : m.glyph == "arrow_down" ? Qt::DownArrow
                                                              : Qt::NoArrow;
        b.setArrowType(arrow);
        // A caption wins over a glyph: "Go" with "arrow_up" shows the text and no arrow. Without a
        // caption, a glyph that is not an arrow shows its name as text.
        b.setText(arrow != Qt::NoArrow ? QString() : qstr(m.caption().empty() ? m.glyph : m.caption()));
        b.setAutoRaise(m.flat);
        // Must precede setChecked, which a button that is not checkable ignores.
        b.setCheckable(m.group_index > 0);
        const QSignalBlocker block(b);
        b.setChecked(m.down());
        break;
    }
    case control_kind::check_box: {
        auto& b = static_cast<QCheckBox&>(w);
        auto& m = static_cast<platform::check_box&>(c);
        const QSignalBlocker block(b);
        b.setText(qstr(m.caption()));
        b.setChecked(m.checked());
        break;
    }
    case control_kind::radio_group:
        update_radio_group(static_cast<QGroupBox&>(w), static_cast<platform::radio_group&>(c));
        break;
    case control_kind::combo_box:
        // The window is passed on for the line edit's handler; a widget whose top-level window is
        // no form_window is skipped.
        if (window) update_combo(static_cast<QComboBox&>(w), window, static_cast<platform::combo_box&>(c));
        break;
    case control_kind::list_box:
        update_list(static_cast<QListWidget&>(w), static_cast<platform::list_box&>(c));
        break;
    case control_kind::track_bar:
    case control_kind::scroll_bar:
        update_range(static_cast<QAbstractSlider&>(w), static_cast<platform::range_control&>(c));
        break;
    case control_kind::panel:
        static_cast<panel_widget&>(w).update_from(static_cast<platform::panel&>(c));
        break;
    case control_kind::status_bar:
        static_cast<status_widget&>(w).update_from(static_cast<platform::status_bar&>(c));
        break;
    case control_kind::draw_grid:
        static_cast<grid_widget&>(w).update_from(static_cast<platform::draw_grid&>(c));
        break;
    case control_kind::paint_box:
    case control_kind::image:
        // Only schedules a repaint; the drawing happens later, when Qt sends the paint event.
        w.update();
        break;
    case control_kind::custom:
        // A family without `update` still gets the shared state set above and the visibility
        // below.
        if (const custom_widget_family* family = custom_widgets().find(c.custom_type());
            family && family->update)
            family->update(w, c);
        break;
    }
    w.setVisible(c.visible());
}

} // namespace qt
