// The data files as the program lays them out, written out by hand for the tests.

#include "support/data_layouts.h"

#include "utils/json.h"

#include <QByteArrayList>
#include <QtGlobal>

namespace keelgate::testing {

// Puts together the expected bytes of the JSON files by joining text, so that settings_file,
// ignore_rule and ignore_rules_file share no code with the program's own writer. They escape
// nothing: names and values must arrive as they stand in JSON. Rules made by ignore_rule go into
// ignore_rules_file, which adds the separators. indented_json is the exception, as it runs the
// program's parser and writer.
QByteArray settings_file(const QList<std::pair<QByteArray, QByteArray>>& changes, const QByteArray& extra_member) {
    QList<std::pair<QByteArray, QByteArray>> fields{
        {"theme", "\"dark\""},
        {"language", "\"auto\""},
        {"source_winget", "true"},
        {"source_chocolatey", "true"},
        {"primary_source", "\"winget\""},
        {"scan_on_startup", "false"},
        {"check_updates_automatically", "true"},
        {"check_app_updates_on_startup", "false"},
        {"installation_mode", "\"silent\""},
        {"show_notifications", "true"},
        {"debug_logging", "false"},
        {"run_as_admin", "false"},
        {"startup_dependency_check_passed", "false"},
        {"schema_version", "1"},
    };
    for (const auto& [key, value] : changes) {
        bool found = false;
        for (auto& field : fields) {
            // Changes apply in order, so a later change to the same key wins, and the field keeps
            // its place in the file.
            if (field.first == key) {
                field.second = value;
                found = true;
            }
        }
        // A misspelt key ends the test process here; otherwise the test would go on with the
        // defaults.
        if (!found) qFatal("settings_file: no field %s", key.constData());
    }
    QByteArrayList members;
    for (const auto& [key, value] : fields) members.append("  \"" + key + "\": " + value);
    if (!extra_member.isEmpty()) members.append("  " + extra_member);
    return "{\r\n" + members.join(",\r\n") + "\r\n}";
}

QByteArray ignore_rule(const QByteArray& key, const QByteArray& kind, const QByteArray& value, const QByteArray& name) {
    return "  \"" + key + "\": {\r\n    \"kind\": \"" + kind + "\",\r\n    \"value\": " + value + ",\r\n    \"name\": \"" +
           name + "\"\r\n  }";
}

QByteArray ignore_rules_file(const QList<QByteArray>& rules) {
    QByteArray body;
    // Two rules end in ",\r\n" and "\r\n"; an empty list gives "{\r\n}".
    for (qsizetype i = 0; i < rules.size(); ++i) body += rules[i] + (i + 1 < rules.size() ? ",\r\n" : "\r\n");
    return "{\r\n" + body + "}";
}

QByteArray indented_json(const QByteArray& compact) {
    QString error;
    const std::optional<json::Value> value = json::parse(compact, &error);
    if (!value) qFatal("bad test JSON: %s", qPrintable(error));
    return json::write_indented(*value);
}

}  // namespace keelgate::testing
