/*
 * Stores one value as a type tag plus the storage that the tag selects: a small union for numbers
 * and bools, a string, or a heap-allocated vector or map. Constructors, copies, moves and clear()
 * change tag and storage together, since the readers trust the tag. Conversions switch on it and
 * fall back to a neutral default; the helpers leadingInt, truncateToInt and fixedPoint16 deal with
 * text and doubles that do not fit the usual range.
 */
#include "engine/base/Value.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

// The leading decimal number of s, read as atoi does (leading white space, an optional
// sign, digits), but saturated instead of overflowing.
int leadingInt(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    long long magnitude = 0;
    // The negative side reaches one further: 2147483648 against 2147483647. As magnitude is below
    // the limit before each step, ten times it plus a digit still fits in a long long.
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (s[i] - '0');
        // For "-99999999999" the tenth digit makes 9999999999, which is over the limit, so the
        // result is INT_MIN and the remaining digits are not read.
        if (magnitude >= limit) { magnitude = limit; break; }
    }
    return negative ? static_cast<int>(-magnitude) : static_cast<int>(magnitude);
}

int truncateToInt(double d) {
    // NaN would fail both range checks below, and casting NaN or an out-of-range double to int is
    // undefined behaviour.
    if (std::isnan(d)) return 0;
    if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(d);  // in range: truncates toward zero
}

std::string fixedPoint16(double d) {
    char small[64];
    int n = std::snprintf(small, sizeof small, "%.16f", d);
    if (n < 0) return std::string();
    // snprintf returns the length it needed without the terminating zero, so a result of 64 or
    // more was cut short. A positive number fits with up to 46 integer digits: 46 + the point + 16
    // = 63.
    if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
    std::string big(static_cast<size_t>(n) + 1, '\0');  // very large magnitudes
    std::snprintf(&big[0], big.size(), "%.16f", d);
    big.resize(static_cast<size_t>(n));
    return big;
}

// Static, so the references that asValueMap() and asValueVector() return for other types do not
// dangle.
const ValueMap kEmptyMap;
const ValueVector kEmptyVector;

}  // namespace

Value::Value() = default;
Value::Value(int v) : type_(Type::INTEGER) { num_.i = v; }
Value::Value(double v) : type_(Type::DOUBLE) { num_.d = v; }
Value::Value(bool v) : type_(Type::BOOLEAN) { num_.b = v; }
Value::Value(const char* v) : type_(Type::STRING), str_(v ? v : "") {}
Value::Value(std::string v) : type_(Type::STRING), str_(std::move(v)) {}
Value::Value(ValueVector v) : type_(Type::VECTOR), vec_(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : type_(Type::MAP), map_(std::make_unique<ValueMap>(std::move(v))) {}

Value::Value(const Value& o) : type_(o.type_), num_(o.num_), str_(o.str_) {
    // The containers are cloned, which copies the nested Values through this same constructor,
    // level by level.
    if (o.vec_) vec_ = std::make_unique<ValueVector>(*o.vec_);
    if (o.map_) map_ = std::make_unique<ValueMap>(*o.map_);
}

Value::Value(Value&& o) noexcept
    : type_(o.type_), num_(o.num_), str_(std::move(o.str_)), vec_(std::move(o.vec_)), map_(std::move(o.map_)) {
    // Moving leaves the old tag in place; without this reset o could still claim to be a VECTOR
    // with no vector behind it.
    o.clear();
}

Value& Value::operator=(const Value& o) {
    if (this != &o) {
        // Copying first keeps this value intact if an allocation throws, and lets o be an element
        // inside this value's own container.
        Value copy(o);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& o) noexcept {
    if (this != &o) {
        type_ = o.type_;
        num_ = o.num_;
        str_ = std::move(o.str_);
        vec_ = std::move(o.vec_);
        map_ = std::move(o.map_);
        o.clear();
    }
    return *this;
}

Value::~Value() = default;

void Value::clear() {
    type_ = Type::NONE;
    num_.i = 0;
    str_.clear();
    vec_.reset();
    map_.reset();
}

std::string Value::asString() const {
    switch (type_) {
        case Type::STRING: return str_;
        case Type::INTEGER: return std::to_string(num_.i);
        case Type::DOUBLE: return fixedPoint16(num_.d);
        case Type::BOOLEAN: return num_.b ? "true" : "false";
        default: return std::string();
    }
}

int Value::asInt() const {
    switch (type_) {
        case Type::STRING: return leadingInt(str_);
        case Type::INTEGER: return num_.i;
        case Type::DOUBLE: return truncateToInt(num_.d);
        case Type::BOOLEAN: return num_.b ? 1 : 0;
        default: return 0;
    }
}

double Value::asDouble() const {
    switch (type_) {
        case Type::STRING: return std::strtod(str_.c_str(), nullptr);
        case Type::INTEGER: return num_.i;
        case Type::DOUBLE: return num_.d;
        case Type::BOOLEAN: return num_.b ? 1.0 : 0.0;
        default: return 0.0;
    }
}

bool Value::asBool() const {
    switch (type_) {
        // An exact text comparison: "0.0" and "False" both count as true.
        case Type::STRING: return !(str_.empty() || str_ == "0" || str_ == "false");
        case Type::INTEGER: return num_.i != 0;
        case Type::DOUBLE: return num_.d != 0.0;
        case Type::BOOLEAN: return num_.b;
        default: return false;
    }
}

const ValueMap& Value::asValueMap() const { return map_ ? *map_ : kEmptyMap; }
const ValueVector& Value::asValueVector() const { return vec_ ? *vec_ : kEmptyVector; }

bool Value::operator==(const Value& o) const {
    if (type_ != o.type_) return false;
    switch (type_) {
        case Type::NONE: return true;
        case Type::INTEGER: return num_.i == o.num_.i;
        case Type::DOUBLE: return num_.d == o.num_.d;
        case Type::BOOLEAN: return num_.b == o.num_.b;
        case Type::STRING: return str_ == o.str_;
        case Type::VECTOR: return asValueVector() == o.asValueVector();
        case Type::MAP: return asValueMap() == o.asValueMap();
    }
    return false;
}

}  // namespace engine
