#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace foldcast {

// Writes compact JSON into one string. Numbers that JSON can't hold
// (NaN, infinities) make the whole text fail.
class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(std::string_view name);
    JsonWriter& string(std::string_view text);
    JsonWriter& number(double value);
    JsonWriter& integer(uint64_t value);

    bool ok() const { return ok_; }
    const std::string& text() const { return out_; }

private:
    void separate();

    std::string out_;
    bool first_ = true;  // no comma before the next value
    bool ok_ = true;
};

}  // namespace foldcast
