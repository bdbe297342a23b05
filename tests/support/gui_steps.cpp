// The GUI tests' common steps: shown labels and buttons, pages, message boxes and popups.

#include "support/gui_steps.h"

namespace keelgate::testing {

AccessibleQuery shown_label(const QString& name) { return {.role = QStringLiteral("label"), .name = name, .showing = true}; }

AccessibleQuery shown_button(const QString& name) {
    return {.role = QStringLiteral("push button"), .name = name, .showing = true};
}

Accessible open_page(GuiProgram& program, const QString& sidebar_label, const QString& title) {
    const Accessible window = program.main_window();
    // The sidebar's buttons read as page tabs.
    const Accessible nav = program.wait_for({.role = QStringLiteral("page tab"), .name = sidebar_label}, window);
    if (!nav.is_valid() || !program.click(nav)) return {};
    return program.wait_for(shown_label(title), window);
}

Accessible wait_for_box(GuiProgram& program, const QString& title) {
    return program.wait_for({.role = QStringLiteral("alert message"), .name = title, .showing = true});
}

QString box_text(const Accessible& box) {
    QStringList texts;
    for (const Accessible& label : box.find_all({.role = QStringLiteral("label")})) texts << label.name();
    return texts.join(QLatin1Char('\n'));
}

bool dismiss_box(GuiProgram& program, const Accessible& box) {
    const Accessible button = box.find({.role = QStringLiteral("push button")});
    return button.press() &&
           program.wait_until([&] { return !box.exists() || !box.is_showing(); }, QStringLiteral("the box closed"));
}

Accessible wait_for_in_popup(GuiProgram& program, const AccessibleQuery& query) {
    Accessible found;
    const Accessible app = program.application();
    AccessibleQuery visible = query;
    visible.showing = true;
    program.wait_until(
        [&] {
            const QList<Accessible> shown = program.bus().shown_objects(app.service());
            for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
                if (it->matches(visible)) {
                    found = *it;
                    return true;
                }
                found = it->find(visible);
                if (found.is_valid()) return true;
            }
            return false;
        },
        QStringLiteral("a popup's ") + visible.describe());
    return found;
}

}  // namespace keelgate::testing
