#pragma once
// Value: one dynamically typed value of a property list or of the configuration
// dictionary: nothing, an int, a double, a bool, a string, a vector or a map of Values.
// A Value owns its contents (copies are deep). The as...() conversions never fail: a
// value that cannot be read as the asked type gives the empty text, 0, false or an empty
// container. Not thread-safe; a Value may move between threads when nobody else uses it.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Value;
using ValueMap = std::unordered_map<std::string, Value>;
using ValueVector = std::vector<Value>;

class Value {
public:
    enum class Type { NONE, INTEGER, DOUBLE, BOOLEAN, STRING, VECTOR, MAP };

    Value();
    explicit Value(int v);
    explicit Value(double v);
    explicit Value(bool v);
    explicit Value(const char* v);  // nullptr gives the empty string
    explicit Value(std::string v);
    explicit Value(ValueVector v);
    explicit Value(ValueMap v);
    Value(const Value& o);
    Value(Value&& o) noexcept;
    Value& operator=(const Value& o);
    Value& operator=(Value&& o) noexcept;
    ~Value();

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::NONE; }

    // STRING: itself. INTEGER: decimal. DOUBLE: fixed point, 16 digits after the point.
    // BOOLEAN: "true"/"false". NONE, VECTOR, MAP: "".
    std::string asString() const;
    // STRING: the leading decimal number as atoi reads it ("12s" -> 12, "abc" -> 0),
    // saturated to the int range. DOUBLE: truncated toward zero, saturated, NaN -> 0.
    // BOOLEAN: 1/0. INTEGER: itself. Others: 0.
    int asInt() const;
    // STRING: the leading number as strtod reads it (0 when none). INTEGER, BOOLEAN: as a
    // number. Others: 0.
    double asDouble() const;
    // STRING: false for "", "0" and "false", true otherwise. Numbers: non-zero. Others: false.
    bool asBool() const;
    const ValueMap& asValueMap() const;        // the empty map when not a MAP
    const ValueVector& asValueVector() const;  // the empty vector when not a VECTOR

    // Same type and equal contents (DOUBLE compares with ==, so NaN != NaN).
    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

private:
    void clear();

    Type type_ = Type::NONE;
    union {
        int i;
        double d;
        bool b;
    } num_{};
    std::string str_;
    std::unique_ptr<ValueVector> vec_;
    std::unique_ptr<ValueMap> map_;
};

}  // namespace engine
