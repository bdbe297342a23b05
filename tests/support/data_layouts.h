#pragma once
// The data files as the program lays them out (indent 2, CR LF, no line break at the
// end), written out by hand so that tests compare the program's bytes with them.

#include <QByteArray>
#include <QList>
#include <utility>

namespace keelgate::testing {

// "config.json" with the default settings, in field order; `changes` puts other values
// (in their JSON form) in place of the defaults: {{"scan_on_startup", "true"}}.
// `extra_member`, when given, is one more member after the fields, as written
// ("\"legacy_option\": 1"): a key the program does not know.
QByteArray settings_file(const QList<std::pair<QByteArray, QByteArray>>& changes = {}, const QByteArray& extra_member = {});

// One rule of "ignored_apps.json" as it stands in the file (without the separating
// comma): `value` in its JSON form ("\"24.09\"", "null"); `key` and `name` as they are
// written between the quotes.
QByteArray ignore_rule(const QByteArray& key, const QByteArray& kind, const QByteArray& value, const QByteArray& name);
// "ignored_apps.json" holding these rules, in order.
QByteArray ignore_rules_file(const QList<QByteArray>& rules);

// A JSON document given as compact text, in the indented layout (json::write_indented).
QByteArray indented_json(const QByteArray& compact);

}  // namespace keelgate::testing
