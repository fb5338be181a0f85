/*
 * Turns the JSON values of a component's fields into C++ values. Raw looks a field up in one JSON
 * object or through a FieldSource; the Read overloads take a null pointer from it as an absent
 * field and succeed without touching the target. A present value is converted completely before
 * the target changes, with numbers checked by JsonNumber, references looked up by the resolver
 * passed at construction, and component types found in ComponentRegistry. Refusals go through
 * Fail, which logs the first one and returns the false that callers pass on.
 */
#include "engine/assets/FieldReader.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/assets/JsonNumber.h"
#include "engine/log/Log.h"

namespace engine {
using nlohmann::json;

namespace {
// JsonNumber signals success with an empty string. The reason is dropped here; MemberProblem finds
// it again when a log line is needed.
bool Number(const json& v, float& out) {
    return JsonNumber::Read(v, out).empty();
}

// Members present are set, absent ones keep their value; false on a wrong type.
bool ReadVecMembers(const json& v, std::initializer_list<std::pair<const char*, float*>> members) {
    // Members before a bad one have already been written when this returns false, so callers pass
    // pointers into a copy. An empty object succeeds and changes nothing, and other member names
    // are ignored.
    for (auto& [name, target] : members) {
        auto it = v.find(name);
        if (it == v.end()) continue;
        if (!Number(*it, *target)) return false;
    }
    return true;
}

// Works on a copy of the current value: {"y": 2} read onto (5, 7) gives (5, 2), and a bad y does
// not leave a new x behind.
bool ParseVec2(const json& v, Vec2& out) {
    Vec2 r = out;
    if (v.is_array()) {
        // The size is tested first because indexing a const JSON array past its end is undefined.
        if (v.size() != 2 || !Number(v[0], r.x) || !Number(v[1], r.y)) return false;
    } else if (!v.is_object() || !ReadVecMembers(v, {{"x", &r.x}, {"y", &r.y}})) {
        return false;
    }
    out = r;
    return true;
}

// Gives -1 for a character that is no hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseHexColor(const std::string& s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    // Alpha starts at 1, so the six-digit form always gives an opaque colour.
    float ch[4] = {0, 0, 0, 1};
    // Takes one pair of digits per turn: 7 characters give i = 0 to 2, 9 characters give i = 0 to
    // 3. "#ff8000" becomes 255/255, 128/255 and 0, that is 1, about 0.502 and 0.
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        ch[i] = float(hi * 16 + lo) / 255.0f;
    }
    out = Color{ch[0], ch[1], ch[2], ch[3]};
    return true;
}

// Static, because a reader keeps a pointer to it long after its constructor has returned.
const json& EmptyFields() {
    static const json empty = json::object();
    return empty;
}
}  // namespace

// The path is taken once, here, so error lines keep naming the object by the path it had at
// construction.
FieldReader::FieldReader(const json& fields, std::string file, const GameObject& object,
                         Resolver resolve)
    : FieldReader(fields, std::move(file), object, std::move(resolve), object.Path()) {}

// Fields that are not a JSON object, null for one, count as having no members: each Read then
// finds its field absent and keeps the target's value.
FieldReader::FieldReader(const json& fields, std::string file, const GameObject& /*object*/,
                         Resolver resolve, std::string objectPath)
    : fields_(fields.is_object() ? &fields : &EmptyFields()),
      file_(std::move(file)),
      resolve_(std::move(resolve)),
      objectPath_(std::move(objectPath)) {}

// Leaves fields_ null, which is why Raw has to test source_ first.
FieldReader::FieldReader(const FieldSource& fields, std::string file, const GameObject& /*object*/,
                         Resolver resolve, std::string objectPath)
    : source_(&fields),
      file_(std::move(file)),
      resolve_(std::move(resolve)),
      objectPath_(std::move(objectPath)) {}

// A field holding JSON null still gives a pointer, to that null value. Only an absent field gives
// nullptr, and the reference readers rely on the difference.
const json* FieldReader::Raw(std::string_view field) const {
    if (source_) return source_->Find(field);
    auto it = fields_->find(field);
    return it == fields_->end() ? nullptr : &*it;
}

// The false result lets a Read end with "return Fail(...)". A failure only silences later log
// lines; further Reads on the same reader still run and can still set their targets.
bool FieldReader::Fail(std::string_view field, std::string_view what) {
    if (!failed_)
        Log::Error(file_ + ": object '" + objectPath_ + "': field '" + std::string(field) +
                   "': " + std::string(what));
    failed_ = true;
    return false;
}

namespace {
// One reader per kind of number; the checks live in JsonNumber.
template <class T>
bool ReadNumberField(FieldReader& r, std::string_view field, T& out) {
    // The limits are the defaults of JsonNumber::Read for the type of T: plus or minus 1e9 for
    // float and double, the whole int range for int.
    const json* v = r.Raw(field);
    if (!v) return true;
    std::string why = JsonNumber::Read(*v, out);
    return why.empty() ? true : r.Fail(field, why);
}

// A vector or colour refused for a number inside it says which number.
std::string MemberProblem(const json& v, std::string_view shape) {
    // Checks the numbers again only to find the message. [1, 2e9] is reported as out of range,
    // while [1, "a"] or a list of the wrong length gets the expected shape.
    if (v.is_array() || v.is_object())
        for (const json& m : v) {
            float f = 0;
            // Values of other types are passed over, since "expected a number" would tell less
            // than the shape does.
            if (m.is_number())
                if (std::string why = JsonNumber::Read(m, f); !why.empty()) return why;
        }
    return std::string(shape);
}
}  // namespace

bool FieldReader::Read(std::string_view field, float& out) {
    return ReadNumberField(*this, field, out);
}

bool FieldReader::Read(std::string_view field, double& out) {
    return ReadNumberField(*this, field, out);
}

// Editors write 3.0 for 3; a fraction is a mistake.
bool FieldReader::Read(std::string_view field, int& out) {
    return ReadNumberField(*this, field, out);
}

bool FieldReader::Read(std::string_view field, bool& out) {
    const json* v = Raw(field);
    if (!v) return true;
    // The numbers 0 and 1 are refused as well.
    if (!v->is_boolean()) return Fail(field, "expected true or false");
    out = v->get<bool>();
    return true;
}

bool FieldReader::Read(std::string_view field, std::string& out) {
    const json* v = Raw(field);
    if (!v) return true;
    if (!v->is_string()) return Fail(field, "expected a string");
    out = v->get<std::string>();
    return true;
}

bool FieldReader::Read(std::string_view field, Vec2& out) {
    const json* v = Raw(field);
    if (!v) return true;
    return ParseVec2(*v, out) ? true
                              : Fail(field, MemberProblem(*v, "expected [x, y] or {\"x\", \"y\"}"));
}

bool FieldReader::Read(std::string_view field, Vec3& out) {
    const json* v = Raw(field);
    if (!v) return true;
    // Starting from the current value is what lets [x, y] keep z, and {"z": 2} keep x and y.
    Vec3 r = out;
    bool ok = false;
    // The length test guards the indexing, and z is only looked at when there are three elements.
    if (v->is_array())
        ok = (v->size() == 2 || v->size() == 3) && Number((*v)[0], r.x) && Number((*v)[1], r.y) &&
             (v->size() == 2 || Number((*v)[2], r.z));
    else if (v->is_object())
        ok = ReadVecMembers(*v, {{"x", &r.x}, {"y", &r.y}, {"z", &r.z}});
    if (!ok) return Fail(field, MemberProblem(*v, "expected [x, y, z] or {\"x\", \"y\", \"z\"}"));
    out = r;
    return true;
}

bool FieldReader::Read(std::string_view field, Color& out) {
    const json* v = Raw(field);
    if (!v) return true;
    // The copy supplies the alpha for a three-number array: [1, 0, 0] keeps the target's current
    // alpha, whereas "#ff0000" sets it to 1.
    Color c = out;
    bool ok = false;
    if (v->is_string()) {
        ok = ParseHexColor(v->get_ref<const std::string&>(), c);
    } else if (v->is_array() && (v->size() == 3 || v->size() == 4)) {
        ok = Number((*v)[0], c.r) && Number((*v)[1], c.g) && Number((*v)[2], c.b) &&
             (v->size() == 3 || Number((*v)[3], c.a));
    }
    if (!ok)
        return Fail(field,
                    MemberProblem(*v, "expected \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]"));
    out = c;
    return true;
}

bool FieldReader::Read(std::string_view field, std::vector<Vec2>& out) {
    const json* v = Raw(field);
    if (!v) return true;
    if (!v->is_array()) return Fail(field, "expected a list of points");
    // Points start from a fresh Vec2, not from what out held at that index. The list replaces the
    // old one, so [] empties it.
    std::vector<Vec2> points(v->size());
    for (size_t i = 0; i < v->size(); ++i)
        if (!ParseVec2((*v)[i], points[i]))
            return Fail(field, "point " + std::to_string(i) + ": " +
                                   MemberProblem((*v)[i], "expected [x, y] or {\"x\", \"y\"}"));
    out = std::move(points);
    return true;
}

bool FieldReader::Read(std::string_view field, std::vector<std::string>& out) {
    const json* v = Raw(field);
    if (!v) return true;
    if (!v->is_array()) return Fail(field, "expected a list of strings");
    // Collected apart from out, so a wrong element in the middle leaves the old list whole.
    std::vector<std::string> items;
    for (const json& e : *v) {
        if (!e.is_string()) return Fail(field, "expected a list of strings");
        items.push_back(e.get<std::string>());
    }
    out = std::move(items);
    return true;
}

bool FieldReader::Read(std::string_view field, GameObject*& out) {
    const json* v = Raw(field);
    if (!v) return true;
    // JSON null clears the reference; an absent field, handled above, keeps it.
    if (v->is_null()) {
        out = nullptr;
        return true;
    }
    // An object carries a path and an integer is a map's object id. Which of them is understood is
    // up to the resolver.
    if (!v->is_object() && !v->is_number_integer())
        return Fail(field, "expected an object reference");
    // Without a resolver, every reference other than null is reported as naming no object.
    GameObject* target = resolve_ ? resolve_(*v) : nullptr;
    if (!target) return Fail(field, "the reference " + v->dump() + " names no object");
    out = target;
    return true;
}

bool FieldReader::Read(std::string_view field, Ref<GameObject>& out) {
    // Starts from the current object, so an absent field writes the same reference back.
    GameObject* raw = out.get();
    if (!Read(field, raw)) return false;
    out = raw;
    return true;
}

// Shared by the single and the list reader. It sets out only on success, and to null for a null
// reference.
bool FieldReader::ResolveComponent(std::string_view field, const json& ref, Component*& out) {
    if (ref.is_null()) {
        out = nullptr;
        return true;
    }
    // Anything but an object gets end() here, so a wrong kind of value and a missing "component"
    // share the one test below.
    auto type = ref.is_object() ? ref.find("component") : ref.end();
    if (type == ref.end() || !type->is_string())
        return Fail(field, "expected a component reference {\"path\", \"component\"}");
    const std::string& name = type->get_ref<const std::string&>();
    // The type is looked up before the object, so when both are wrong the log names the type.
    const ComponentRegistry::Entry* entry = ComponentRegistry::Instance().Find(name);
    if (!entry) return Fail(field, "unknown component type '" + name + "'");
    GameObject* target = resolve_ ? resolve_(ref) : nullptr;
    if (!target) return Fail(field, "the reference " + ref.dump() + " names no object");
    Component* c = entry->get(*target);
    if (!c) return Fail(field, "object '" + target->name() + "' has no " + name);
    out = c;
    return true;
}

// An absent field leaves out alone. ReadComponent tests Raw itself beforehand, so a null component
// it gets from here stands for a JSON null.
bool FieldReader::ReadComponentRaw(std::string_view field, Component*& out) {
    const json* v = Raw(field);
    if (!v) return true;
    return ResolveComponent(field, *v, out);
}

bool FieldReader::ReadComponentListRaw(std::string_view field, std::vector<Component*>& out) {
    const json* v = Raw(field);
    if (!v) return true;
    if (!v->is_array()) return Fail(field, "expected a list of component references");
    std::vector<Component*> list;
    for (const json& ref : *v) {
        Component* c = nullptr;
        // A null entry stays in the list as a null pointer, which keeps positions equal to those
        // in the file. One bad entry refuses the whole list.
        if (!ResolveComponent(field, ref, c)) return false;
        list.push_back(c);
    }
    out = std::move(list);
    return true;
}

}  // namespace engine

namespace engine {

// Sorts the value for the ReadEnum template, whose header only sees forward declarations of the
// JSON type. It logs nothing: ReadEnum reports Other and names it does not know.
FieldReader::EnumValue FieldReader::ReadEnumValue(std::string_view field, int& number,
                                                  std::string& name) const {
    const nlohmann::json* v = Raw(field);
    if (!v) return EnumValue::Absent;
    // Only a JSON integer counts, so 3.0 ends as Other here although an int field accepts it. An
    // integer outside the int range is Other too.
    if (v->is_number_integer() && JsonNumber::Read(*v, number).empty()) return EnumValue::Number;
    if (v->is_string()) {
        name = v->get<std::string>();
        return EnumValue::Name;
    }
    return EnumValue::Other;
}

}  // namespace engine
