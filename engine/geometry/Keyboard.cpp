#include "engine/geometry/Keyboard.h"

#include <cmath>

namespace engine::laptop {

using mesh::Mesh;
using Kind = KeyLegend::Kind;

namespace {

KeySpec k(Kind kind, std::string first = {}, std::string second = {}, float width = 1) {
    return {width, {kind, std::move(first), std::move(second)}};
}

std::vector<KeySpec> function_row() {
    std::vector<KeySpec> row{k(Kind::Word, "esc", {}, 1.5f)};
    for (int i = 1; i <= 12; ++i) {
        // U+E001 .. U+E00C as UTF-8: EE 80 81 .. EE 80 8C.
        const std::string icon{'\xEE', '\x80', static_cast<char>(0x80 + i)};
        row.push_back(k(Kind::Function, icon, "F" + std::to_string(i)));
    }
    row.push_back(k(Kind::Sensor));
    return row;
}

std::vector<KeySpec> letters(const char* chars) {
    std::vector<KeySpec> row;
    for (const char* c = chars; *c; ++c) row.push_back(k(Kind::Letter, std::string(1, *c)));
    return row;
}

std::vector<KeySpec> pairs(std::initializer_list<std::pair<const char*, const char*>> list) {
    std::vector<KeySpec> row;
    for (const auto& [upper, lower] : list) row.push_back(k(Kind::Pair, upper, lower));
    return row;
}

std::vector<KeySpec> cat(std::initializer_list<std::vector<KeySpec>> parts) {
    std::vector<KeySpec> row;
    for (const std::vector<KeySpec>& p : parts) row.insert(row.end(), p.begin(), p.end());
    return row;
}

bool is_digit(const std::string& s) { return s.size() == 1 && s[0] >= '0' && s[0] <= '9'; }

}  // namespace

const std::vector<std::vector<KeySpec>>& key_table() {
    static const std::vector<std::vector<KeySpec>> table{
        function_row(),
        cat({pairs({{"~", "`"}, {"!", "1"}, {"@", "2"}, {"#", "3"}, {"$", "4"}, {"%", "5"}, {"^", "6"}, {"&", "7"},
                    {"*", "8"}, {"(", "9"}, {")", "0"}, {"_", "-"}, {"+", "="}}),
             {k(Kind::WordRight, "delete", {}, 1.5f)}}),
        cat({{k(Kind::Word, "tab", {}, 1.5f)}, letters("QWERTYUIOP"), pairs({{"{", "["}, {"}", "]"}, {"|", "\\"}})}),
        cat({{k(Kind::CapsLock, {}, {}, 1.75f)}, letters("ASDFGHJKL"), pairs({{":", ";"}, {"\"", "'"}}),
             {k(Kind::WordRight, "return", {}, 1.75f)}}),
        cat({{k(Kind::Word, "shift", {}, 2.25f)}, letters("ZXCVBNM"), pairs({{"<", ","}, {">", "."}, {"?", "/"}}),
             {k(Kind::WordRight, "shift", {}, 2.25f)}}),
        {k(Kind::Fn), k(Kind::Modifier, "\u2303", "control"), k(Kind::Modifier, "\u2325", "option"),
         k(Kind::Modifier, "\u2318", "command", 1.25f), k(Kind::Blank, {}, {}, 5),
         k(Kind::ModifierRight, "\u2318", "command", 1.25f), k(Kind::ModifierRight, "\u2325", "option"),
         k(Kind::Arrows, {}, {}, 3)},
    };
    return table;
}

Keyboard::Keyboard(Mesh& mesh, const BaseFrame& frame, float unit, Lettering& lettering)
    : mesh_(mesh), frame_(frame), k_(unit), lettering_(lettering) {}

void Keyboard::build() {
    const std::vector<std::vector<KeySpec>>& table = key_table();
    for (size_t r = 0; r < table.size(); ++r) {
        const float row = keys::FIRST_ROW + static_cast<float>(r) * k_;
        float x = -7.25f * k_;
        for (const KeySpec& spec : table[r]) {
            const float w = spec.width * k_;
            if (spec.legend.kind == Kind::Arrows) arrows(x, row);
            else key(x + w / 2.0f, row + k_ / 2.0f, w, k_, spec.legend);
            x += w;
        }
    }
}

// Four half-depth keys, each with its arrowhead: one triangle in both windings.
void Keyboard::arrows(float x0, float row) {
    struct Arrow {
        float x, d;
        Vec2 dir;
    };
    const Arrow list[] = {{x0 + 0.5f * k_, row + 0.75f * k_, {-1, 0}},
                          {x0 + 1.5f * k_, row + 0.25f * k_, {0, 1}},
                          {x0 + 1.5f * k_, row + 0.75f * k_, {0, -1}},
                          {x0 + 2.5f * k_, row + 0.75f * k_, {1, 0}}};
    const float s = 0.052f * k_;
    for (const Arrow& a : list) {
        key(a.x, a.d, k_, k_ / 2.0f, {});
        const Affine legend = frame_.flat(a.x, a.d, keys::LEGEND_HEIGHT);
        const Vec2 p{-a.dir.y, a.dir.x};
        const uint32_t base = mesh::next_index(mesh_);
        for (Vec2 q : {a.dir * s, a.dir * (-0.7f * s) + p * s, a.dir * (-0.7f * s) - p * s})
            mesh_.vertices.push_back(surface_vertex(legend.point({q.x, q.y, 0}), frame_.u, keys::LEGEND));
        mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 1});
    }
}

void Keyboard::key(float x, float distance, float width, float depth, const KeyLegend& legend) {
    const float hw = (width - 0.104f * k_) / 2.0f;
    const float hh = (depth - 0.104f * k_) / 2.0f;
    ShellSpec cap;
    cap.side_shadow = [](float t) { return t > 0.97f ? 0.62f : 0.97f; };
    cap.top_shadow = [](Vec2) { return 0.62f; };
    cap.bottom_r = 0.00002f;
    cap.top_r = mm(0.15f);
    cap.bottom_shadow = 0.98f;
    cap.rim_tilt = 0.05f;
    shell(mesh_, frame_.flat(x, distance, mm(-0.8f)), ShellFaces::all(keys::KEY), cap, hw, hh, mm(1.5f), mm(0.6f));
    this->legend(legend, frame_.flat(x, distance, keys::LEGEND_HEIGHT), hw, hh);
}

float Keyboard::fitted(const std::string& word, float hw) {
    const float m = 0.105f * k_;
    const float full = 0.15f * k_;
    return std::fmin(full, full * (2.0f * hw - 2.0f * m) / std::fmax(lettering_.text_width(word, full), 0.0001f));
}

void Keyboard::legend(const KeyLegend& l, const Affine& at, float hw, float hh) {
    const float K = k_;
    const float m = 0.105f * K, right = 1.2f * m;
    const float b = 0.145f * K - hh;
    auto put = [&](const std::string& t, float size, float x, float y) {
        lettering_.text(mesh_, t, at, keys::LEGEND, size, x, y);
    };
    auto centred = [&](const std::string& t, float size, float y) {
        put(t, size, -lettering_.text_width(t, size) / 2.0f, y);
    };
    auto width = [&](const std::string& t, float size) { return lettering_.text_width(t, size); };
    switch (l.kind) {
        case Kind::Blank:
        case Kind::Arrows: break;
        case Kind::Letter:
            centred(l.first, 0.235f * K, -0.1175f * K);
            if (l.first == "F" || l.first == "J")
                slab(mesh_, {at.ax, at.ay, at.az, at.point({0, -0.3f * K, 0})}, ShellFaces::all(keys::BUMP), 0.075f * K,
                     mm(0.18f), mm(0.18f), 0.00003f, 0.00001f);
            break;
        case Kind::Pair: {
            const bool digit = is_digit(l.second);
            const float sa = digit ? 0.15f * K : 0.17f * K, sb = digit ? 0.215f * K : 0.17f * K;
            centred(l.first, sa, 0.175f * K - sa / 2.0f);
            centred(l.second, sb, -0.16f * K - sb / 2.0f);
            break;
        }
        case Kind::Word: put(l.first, fitted(l.first, hw), m - hw, b); break;
        case Kind::WordRight: {
            const float s = fitted(l.first, hw);
            put(l.first, s, hw - right - width(l.first, s), b);
            break;
        }
        case Kind::Function:
            centred(l.first, 0.28f * K, -0.02f * K);
            centred(l.second, 0.1f * K, b);
            break;
        case Kind::Modifier:
        case Kind::ModifierRight: {
            put(l.second, fitted(l.second, hw), m - hw, b);
            const float s = 0.19f * K;
            const float x = l.kind == Kind::Modifier ? hw - right - width(l.first, s) : right - hw;
            put(l.first, s, x, hh - 0.115f * K - s);
            break;
        }
        case Kind::CapsLock:
            put("caps lock", 0.15f * K, m - hw, b);
            put("\uE00E", 0.4f * K, 0.107f * K - hw, hh - 0.543f * K);
            break;
        case Kind::Fn:
            put("\uE00D", 0.31f * K, 0.148f * K - hw, 0.096f * K - hh);
            put("fn", 0.16f * K, hw - right - width("fn", 0.16f * K), hh - 0.115f * K - 0.16f * K);
            break;
        case Kind::Sensor: {
            const float q = 0.6f * std::fmin(hw, hh);
            ring(mesh_, at, keys::SENSOR_DISC, q / 2.0f, q);
            ring(mesh_, {at.ax, at.ay, at.az, at.origin + frame_.u * 0.00002f}, keys::SENSOR_RING, q, mm(0.22f));
            break;
        }
    }
}

}  // namespace engine::laptop
