#pragma once
// A small JSON toolkit for the program's data files. It keeps what QJsonDocument loses:
// key order, the spelling of numbers (1.0 is not 1, big integers survive), and it
// rejects a byte-order mark. Two writers give the exact layouts of the files.

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

namespace keelgate::json {

class Value;
using Member = std::pair<QString, Value>;
using Object = QList<Member>;
using Array = QList<Value>;

class Value {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    Value();  // null
    static Value null();
    static Value boolean(bool b);
    static Value number(const QString& spelling);  // written exactly as given
    static Value integer(qint64 n);
    static Value string(const QString& s);
    static Value array(Array elements = {});
    static Value object(Object members = {});

    Kind kind() const { return kind_; }
    bool is_null() const { return kind_ == Kind::Null; }
    bool is_bool() const { return kind_ == Kind::Bool; }
    bool is_number() const { return kind_ == Kind::Number; }
    bool is_string() const { return kind_ == Kind::String; }
    bool is_array() const { return kind_ == Kind::Array; }
    bool is_object() const { return kind_ == Kind::Object; }
    // A number written without fraction and exponent ("12", "-3", "123456789012345678901").
    bool is_integer() const;

    bool as_bool() const { return bool_; }
    const QString& number_text() const { return text_; }
    const QString& as_string() const { return text_; }
    const Array& elements() const;
    const Object& members() const;
    Array& elements();
    Object& members();

    // Object look-up by exact key; nullptr when absent or not an object.
    const Value* find(const QString& key) const;

    bool operator==(const Value& other) const;

private:
    Kind kind_ = Kind::Null;
    bool bool_ = false;
    QString text_;  // number spelling or string
    std::shared_ptr<Array> array_;
    std::shared_ptr<Object> object_;
};

// Whether a value counts as empty: null, false, a number equal to zero ("0", "-0.0",
// "0e5"), "", [] and {}. Hand-edited data files read a member this way where an empty
// value means "not given".
bool is_falsy(const Value& value);

// A member's text where a hand-edited file may hold another kind: a string as itself,
// anything else in its compact written form (a number as spelled, true, null, ...).
QString text_of(const Value& value);

// Parses one JSON document from UTF-8 bytes. Fails (nullopt, with a message in *error)
// on a byte-order mark, bytes that are not UTF-8, or anything that is not JSON.
// A repeated key keeps its first position and takes the last value.
std::optional<Value> parse(const QByteArray& utf8, QString* error = nullptr);

// Indented by 2, lines ending in CR LF, non-ASCII characters written as themselves,
// no line break after the last line. Empty arrays and objects are "[]" and "{}".
QByteArray write_indented(const Value& value);

// One line, ", " between items and ": " after keys, every character outside printable
// ASCII as a \u escape with lower-case hex digits (surrogate pairs above U+FFFF).
QByteArray write_compact_ascii(const Value& value);

}  // namespace keelgate::json
