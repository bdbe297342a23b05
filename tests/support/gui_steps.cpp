// The GUI tests' common steps: shown labels and buttons, pages, message boxes and popups.

#include "support/gui_steps.h"

#include <QDir>
#include <QFileInfo>
#include <QTranslator>

namespace keelgate::testing {

// Wraps what a GUI test does on screen into steps that find objects through accessibility and wait
// on the program with a condition. The two queries at the top feed the later steps: opening a page
// ends with the title label's query, and the wait for an enabled button searches with the
// button's. A step that does not succeed gives back an invalid object, an empty optional or false
// instead of stopping the test, so the caller checks each result before going on.
AccessibleQuery shown_label(const QString& name) { return {.role = QStringLiteral("label"), .name = name, .showing = true}; }

AccessibleQuery shown_button(const QString& name) {
    return {.role = QStringLiteral("push button"), .name = name, .showing = true};
}

Accessible open_page(GuiProgram& program, const QString& sidebar_label, const QString& title) {
    const Accessible window = program.main_window();
    // The sidebar's buttons read as page tabs.
    const Accessible nav = program.wait_for({.role = QStringLiteral("page tab"), .name = sidebar_label}, window);
    // A missing tab or a failed click ends the step here, so that no second wait is spent on a
    // title that cannot come.
    if (!nav.is_valid() || !program.click(nav)) return {};
    return program.wait_for(shown_label(title), window);
}

Accessible wait_for_box(GuiProgram& program, const QString& title) {
    return program.wait_for({.role = QStringLiteral("alert message"), .name = title, .showing = true});
}

// Labels are taken whether or not they are showing. Two labels "A" and "B" give "A", a line break
// and "B"; a box without labels gives an empty text.
QString box_text(const Accessible& box) {
    QStringList texts;
    for (const Accessible& label : box.find_all({.role = QStringLiteral("label")})) texts << label.name();
    return texts.join(QLatin1Char('\n'));
}

bool dismiss_box(GuiProgram& program, const Accessible& box) {
    // The first button found is pressed whatever its text, so in a box with several choices that
    // button decides the answer.
    const Accessible button = box.find({.role = QStringLiteral("push button")});
    // Both ways of closing count: the object has gone, or it still exists but is no longer
    // showing.
    return button.press() &&
           program.wait_until([&] { return !box.exists() || !box.is_showing(); }, QStringLiteral("the box closed"));
}

Accessible wait_for_in_popup(GuiProgram& program, const AccessibleQuery& query) {
    Accessible found;
    const Accessible app = program.application();
    AccessibleQuery visible = query;
    // Set on a copy, so a caller may leave `showing` out of the query and still never gets a
    // hidden object.
    visible.showing = true;
    program.wait_until(
        [&] {
            const QList<Accessible> shown = program.bus().shown_objects(app.service());
            for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
                // The reported object can itself be the one sought; only when it is not does the
                // search go on below it.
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

Accessible wait_for_enabled_button(GuiProgram& program, const Accessible& below, const QString& text) {
    Accessible found;
    const bool came = program.wait_until(
        [&] {
            // Looked up anew on every round, because the button may appear late or be replaced by
            // another object during the wait.
            found = below.find(shown_button(text));
            return found.is_valid() && found.is_enabled();
        },
        QStringLiteral("an enabled \"%1\"").arg(text));
    // After a timeout `found` may still hold a button that is there but disabled, so the outcome
    // of the wait decides.
    return came ? found : Accessible();
}

std::optional<TimedToolCall> wait_for_call(GuiProgram& program, const std::function<bool(const TimedToolCall&)>& matches,
                                           const QString& what) {
    std::optional<TimedToolCall> found;
    program.wait_until(
        [&] {
            // Searches from the first recorded call on, so a matching call made before this wait
            // began is returned at once.
            for (const TimedToolCall& call : program.timed_tool_calls()) {
                if (matches(call)) {
                    found = call;
                    return true;
                }
            }
            return false;
        },
        what);
    return found;
}

bool choose_language(GuiProgram& program, const QString& item, const QString& code) {
    const Accessible window = program.main_window();
    if (!open_page(program, QStringLiteral("Settings"), QStringLiteral("Settings")).is_valid()) return false;
    const Accessible combo = program.wait_for(
        {.role = QStringLiteral("combo box"), .name = QStringLiteral("Auto (system language)"), .showing = true}, window);
    if (!program.click(combo)) return false;
    const Accessible choice = wait_for_in_popup(program, {.role = QStringLiteral("list item"), .name = item});
    if (!program.click(choice)) return false;
    // Compared as raw bytes, with exactly one space after the colon: the code "it" looks for
    // "language": "it".
    const QByteArray saved = "\"language\": \"" + code.toUtf8() + '"';
    return program.wait_until([&] { return program.read_data_file(QStringLiteral("config.json")).contains(saved); },
                              QStringLiteral("the language saved"));
}

bool load_catalogue(QTranslator& catalogue, const QString& code) {
    const QString folder =
        QFileInfo(QStringLiteral(KEELGATE_PROGRAM_PATH)).absolutePath() + QStringLiteral("/resources/translations");
    return catalogue.load(QDir(folder).filePath(QStringLiteral("tarvello_%1.qm").arg(code)));
}

QString shown_text(const QTranslator& catalogue, const char* context, const char* source) {
    // An empty translation means that the catalogue has no entry, and the source text is then used
    // as UTF-8.
    const QString text = catalogue.translate(context, source);
    return text.isEmpty() ? QString::fromUtf8(source) : text;
}

}  // namespace keelgate::testing
