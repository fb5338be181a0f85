/*
 * Turns a Tiled map file and the tilesets it names into one TiledMap, or into null with the
 * reasons gathered in a LevelProblems. Read wraps ReadMap to catch exceptions; ReadMap parses the
 * file through a cache, checks the head of the map, then has a Reader fill in the tilesets first
 * and the layers with their objects second, because tile objects are checked against the tilesets.
 * Bad numbers are recorded and reading goes on, so one run can report many mistakes, and the
 * problem count decides at the end. Layers and objects point into the parsed JSON, so the map
 * keeps that document.
 */
#include "game/gameplay/level/TiledMapReader.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>
#include <unordered_set>

#include "engine/assets/JsonNumber.h"
#include "engine/assets/JsonQuick.h"
#include "engine/assets/Resources.h"
#include "game/gameplay/level/LevelLimits.h"

using nlohmann::json;

namespace {

// Parsed files, by full path, while their modification time stays the same:
// a level is built again on every try, and a map edited on disk is read anew.
struct CachedDoc {
    std::filesystem::file_time_type time;
    std::shared_ptr<const json> doc;
};

// Returns the parsed document of a resource, or null after adding one problem that says the file
// was not found or is not valid JSON. The word in what ("map", "tileset") begins that message.
// Callers share one document while the file's time is unchanged, so it is handed out const.
std::shared_ptr<const json> ParseFile(const std::string& resource, const std::string& ext,
                                      LevelProblems& problems, const std::string& what) {
    static std::mutex mutex;
    static std::map<std::string, CachedDoc> cache;
    std::string file = engine::Resources::ResolveFile(resource, {ext});
    if (file.empty()) {
        problems.Add("", "", what + " '" + resource + "' not found");
        return nullptr;
    }
    // This overload reports failure in ec instead of throwing; without a time the cache is neither
    // used nor filled. The time is taken before the contents: if the file is saved in between, the
    // older time is stored, and the next call sees a difference and reads again.
    std::error_code ec;
    auto time = std::filesystem::last_write_time(file, ec);
    {
        std::lock_guard lock(mutex);
        if (auto it = cache.find(file); !ec && it != cache.end() && it->second.time == time)
            return it->second.doc;
    }
    // Read whole first: the parser is several times slower pulling from a stream.
    std::string text;
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream buffer;
        buffer << in.rdbuf();
        text = std::move(buffer).str();
    }
    std::shared_ptr<const json> doc;
    try {
        json parsed;
        // A false from the quick reader is not an error yet: json::parse then goes over the same
        // text and either succeeds or throws the message reported below.
        if (!engine::ReadJsonQuick(text, parsed)) parsed = json::parse(text);
        doc = std::make_shared<const json>(std::move(parsed));
    } catch (const json::exception& e) {
        problems.Add("", "", what + " '" + resource + "' is not valid JSON: " + e.what());
        return nullptr;
    }
    // The lock is not held while parsing, so one large file does not hold up readers of others.
    // Two threads may then parse the same file at once; the later result replaces the entry, and
    // the shared_ptr keeps the earlier document alive for its holders.
    std::lock_guard lock(mutex);
    if (!ec) cache[file] = {time, doc};
    return doc;
}

// Numbers of the map: an absent one is the fallback; one that is there but
// not a usable number of its range is a problem naming where it was.
class Numbers {
  public:
    explicit Numbers(LevelProblems& problems) : problems_(problems) {}

    // Unless the caller gives a range, it starts at 0, so a negative id or size becomes a problem.
    int Int(const json& j, const char* key, const std::string& where, int fallback = 0,
            double min = 0, double max = INT32_MAX) {
        return Get(j, key, where, fallback, min, max);
    }
    uint32_t Uint(const json& j, const char* key, const std::string& where, uint32_t fallback,
                  double min, double max) {
        return Get(j, key, where, fallback, min, max);
    }
    float Float(const json& j, const char* key, const std::string& where, float fallback = 0,
                double min = -LevelLimits::kMaxPixels, double max = LevelLimits::kMaxPixels) {
        return Get(j, key, where, fallback, min, max);
    }

    // A member found already (null when absent); where is built only for a
    // problem: a map has thousands of objects and nearly all are fine.
    template <class Where>
    float FloatAt(const json* v, const char* key, const Where& where, float fallback = 0,
                  double min = -LevelLimits::kMaxPixels, double max = LevelLimits::kMaxPixels) {
        return At(v, key, where, fallback, min, max);
    }
    template <class Where>
    int IntAt(const json* v, const char* key, const Where& where) {
        return At(v, key, where, 0, 0, INT32_MAX);
    }

  private:
    // The type of fallback picks T, so Int, Uint and Float read as int, uint32_t and float through
    // the same code. The text is wrapped in a lambda because At calls where only when it has a
    // problem to name.
    template <class T>
    T Get(const json& j, const char* key, const std::string& where, T fallback, double min,
          double max) {
        auto it = j.find(key);
        return At(
            it == j.end() ? nullptr : &*it, key, [&] { return where; }, fallback, min, max);
    }
    // A refused number adds a problem but does not stop the caller. Code that must not go on with
    // such a value compares problems_.size() before and after the read; the rest relies on the
    // final count in ReadMap.
    template <class T, class Where>
    T At(const json* v, const char* key, const Where& where, T fallback, double min, double max) {
        if (!v) return fallback;
        T out = fallback;
        if (std::string why = engine::JsonNumber::Read(*v, out, min, max); !why.empty())
            problems_.Add(where(), key, why);
        return out;
    }

    LevelProblems& problems_;
};

// An absent member and one that is not a string both give an empty text, so callers treat the two
// alike as "not given".
std::string StringOf(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
// The result points into j and is valid only as long as the document that holds j.
const json* PropertiesOf(const json& j) {
    auto it = j.find("properties");
    return it != j.end() && it->is_array() ? &*it : nullptr;
}

// Commas, spaces and tabs all separate, and empty pieces are dropped: "door, locked" flushes
// "door" at the comma, nothing at the space and "locked" after the loop.
std::vector<std::string> SplitClasses(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    auto flush = [&] {
        if (!cur.empty()) out.push_back(cur);
        cur.clear();
    };
    for (char c : text) {
        if (c == ',' || c == ' ' || c == '\t')
            flush();
        else
            cur += c;
    }
    flush();
    return out;
}

// The members of a map object the reader looks at, found in one walk over
// it rather than one search each.
struct Members {
    const json *name = nullptr, *id = nullptr, *tmpl = nullptr, *cls = nullptr, *type = nullptr,
               *x = nullptr, *y = nullptr, *width = nullptr, *height = nullptr, *rotation = nullptr,
               *properties = nullptr, *gid = nullptr, *polygon = nullptr, *polyline = nullptr,
               *ellipse = nullptr, *point = nullptr, *text = nullptr;

    explicit Members(const json& o) {
        // Pairs each JSON key with the field that receives its address. Keys not listed are passed
        // over, and fields whose key is absent stay null. A new member needs both a field above
        // and an entry here.
        static constexpr std::pair<std::string_view, const json * Members::*> kNames[] = {
            {"name", &Members::name},
            {"id", &Members::id},
            {"template", &Members::tmpl},
            {"class", &Members::cls},
            {"type", &Members::type},
            {"x", &Members::x},
            {"y", &Members::y},
            {"width", &Members::width},
            {"height", &Members::height},
            {"rotation", &Members::rotation},
            {"properties", &Members::properties},
            {"gid", &Members::gid},
            {"polygon", &Members::polygon},
            {"polyline", &Members::polyline},
            {"ellipse", &Members::ellipse},
            {"point", &Members::point},
            {"text", &Members::text}};
        for (auto it = o.begin(); it != o.end(); ++it) {
            // key() throws when o is a number, a text or a list with elements instead of an
            // object; TiledMapReader::Read turns that into a problem.
            const std::string& key = it.key();
            for (const auto& [name, member] : kNames)
                if (key == name) {
                    this->*member = &*it;
                    break;
                }
        }
    }
};

// Fills one TiledMap. Tilesets must run before Layers, since Object looks up the tileset of each
// tile object. The ids seen and the object limit count for the whole map, so one Reader serves one
// map.
class Reader {
  public:
    Reader(TiledMap& map, LevelProblems& problems) : map_(map), problems_(problems) {}

    bool Tilesets(const json& doc) {
        auto it = doc.find("tilesets");
        if (it == doc.end()) return true;
        if (!it->is_array()) return Fail("", "tilesets", "expected a list");
        bool ok = true;
        // With &= the call on the right still runs after a failure, so later tilesets are checked
        // and reported too. The loops over layers and objects do the same.
        for (const json& t : *it) ok &= Tileset(t);
        return ok;
    }

    // Flattens the layer tree depth first. Names, offsets and visibility are handed down through
    // the parameters: a group "cave" at offset 10 holding a layer "floor" at offset 5 gives one
    // layer "cave/floor" at offset 15. The group itself adds no entry to map_.layers.
    bool Layers(const json& list, const std::string& prefix, engine::Vec2 offset, bool visible) {
        if (!list.is_array()) return Fail("", "layers", "expected a list");
        bool ok = true;
        for (const json& l : list) {
            if (!l.is_object()) {
                ok = Fail("", "layers", "expected an object for each layer");
                continue;
            }
            std::string name = prefix + StringOf(l, "name");
            std::string type = StringOf(l, "type");
            const std::string label = "layer '" + name + "'";
            engine::Vec2 off = offset + engine::Vec2{num_.Float(l, "offsetx", label),
                                                     num_.Float(l, "offsety", label)};
            // A layer without the member counts as visible, but a hidden group hides what is
            // nested in it, whatever the inner layers say.
            bool vis = visible && (!l.contains("visible") || l["visible"] == true);
            if (type == "group") {
                auto kids = l.find("layers");
                if (kids != l.end()) ok &= Layers(*kids, name + "/", off, vis);
                continue;
            }
            TiledLayer layer;
            layer.id = num_.Int(l, "id", label);
            layer.name = name;
            layer.visible = vis;
            layer.opacity = num_.Float(l, "opacity", label, 1, 0, 1);
            layer.offset = off;
            layer.properties = PropertiesOf(l);
            if (type == "tilelayer")
                ok &= TileLayer(l, layer);
            else if (type == "objectgroup")
                ok &= ObjectLayer(l, layer);
            else if (type == "imagelayer")
                ok &= ImageLayer(l, layer);
            else
                ok = Fail("layer '" + name + "'", "type", "unknown layer type '" + type + "'");
        }
        return ok;
    }

  private:
    bool Fail(const std::string& object, const std::string& property, const std::string& what) {
        problems_.Add(object, property, what);
        return false;
    }

    // Why a file that exists is no tileset (the reader would look for
    // "<file>.tsj" and call it missing); empty when it may be one.
    std::string NotATileset(const std::string& source) const {
        if (source == map_.file) return "is this map itself; name a tileset file (.tsj)";
        const std::string ext = std::filesystem::path(source).extension().string();
        if (ext.empty() || ext == ".tsj" || engine::Resources::ResolveFile(source, {ext}).empty())
            return {};
        return "is not a tileset; tilesets are JSON files ending in .tsj";
    }

    // Reads one entry of the map's tileset list, which either holds the tileset itself or names a
    // file with it. firstgid comes from the map's entry in both cases; the other fields come from
    // body, which is the entry or the file's root.
    bool Tileset(const json& t) {
        TiledTileset ts;
        ts.firstGid = num_.Uint(t, "firstgid", "tileset", 1, 1, TiledMap::kGidMask);
        const json* body = &t;
        // Image paths are relative to the file they are written in, so this becomes the tileset's
        // own folder for an external one. With the map in "Levels/Maps", source "../Sets/t.tsj"
        // and image "img/t.png" give "Levels/Sets/img/t.png".
        std::string folder = map_.folder;
        if (std::string source = StringOf(t, "source"); !source.empty()) {
            ts.source = TiledMapReader::Relative(map_.folder, source);
            if (ts.source.empty())
                return Fail("", "tilesets", "tileset '" + source + "' lies outside the assets");
            if (ts.source.size() > 4 && ts.source.compare(ts.source.size() - 4, 4, ".tsx") == 0)
                return Fail("", "tilesets",
                            "tileset '" + source + "' is XML; save tilesets as JSON (.tsj)");
            if (std::string why = NotATileset(ts.source); !why.empty())
                return Fail("", "tilesets", "tileset '" + source + "' " + why);
            auto doc = ParseFile(ts.source, ".tsj", problems_, "tileset");
            if (!doc || !doc->is_object()) return false;
            // body points into this document after doc goes out of scope, so the map has to hold a
            // reference to it.
            map_.tilesetDocs.push_back(doc);
            body = doc.get();
            folder = TiledMapReader::FolderOf(ts.source);
        }
        ts.name = StringOf(*body, "name");
        const std::string label = "tileset '" + (ts.source.empty() ? ts.name : ts.source) + "'";
        constexpr int kPixels = LevelLimits::kMaxTilePixels, kTiles = LevelLimits::kMaxTilesetTiles;
        ts.tileWidth = num_.Int(*body, "tilewidth", label, 0, 0, kPixels);
        ts.tileHeight = num_.Int(*body, "tileheight", label, 0, 0, kPixels);
        // Both an absent value and a written 0 end up as 1, so columns is never below 1.
        ts.columns = std::max(1, num_.Int(*body, "columns", label, 1, 0, kTiles));
        ts.margin = num_.Int(*body, "margin", label, 0, 0, kPixels);
        ts.spacing = num_.Int(*body, "spacing", label, 0, 0, kPixels);
        ts.tileCount = num_.Int(*body, "tilecount", label, 0, 0, kTiles);
        if (std::string image = StringOf(*body, "image"); !image.empty())
            ts.image = TiledMapReader::Relative(folder, image);
        if (auto tiles = body->find("tiles"); tiles != body->end() && tiles->is_array()) {
            for (const json& tile : *tiles) {
                // A tile is non-solid when "decoration" is true or when "solid" is present with a
                // value other than true. A tile that has both is listed twice.
                if (const json* props = PropertiesOf(tile))
                    for (const json& p : *props) {
                        std::string n = StringOf(p, "name");
                        bool v = p.value("value", json()) == true;
                        if ((n == "decoration" && v) || (n == "solid" && !v && p.contains("value")))
                            ts.nonSolid.push_back(num_.Int(tile, "id", label));
                    }
                std::string image = StringOf(tile, "image");
                if (image.empty()) continue;
                ts.tiles.push_back({num_.Int(tile, "id", label),
                                    TiledMapReader::Relative(folder, image),
                                    num_.Int(tile, "imagewidth", label, 0, 0, kTiles),
                                    num_.Int(tile, "imageheight", label, 0, 0, kTiles)});
            }
        }
        // One picture cut into tiles and a set of single pictures are both accepted; a tileset
        // with neither has nothing to draw and is refused.
        if (ts.image.empty() && ts.tiles.empty())
            return Fail("", "tilesets", "tileset '" + ts.name + "' has no image");
        map_.tilesets.push_back(std::move(ts));
        return true;
    }

    bool TileLayer(const json& l, TiledLayer& layer) {
        layer.kind = TiledLayerKind::Tiles;
        const std::string label = "layer '" + layer.name + "'";
        // Width and height come back as plain ints even when they were refused, so the problem
        // count is what tells whether they can be used.
        const size_t before = problems_.size();
        layer.width = num_.Int(l, "width", label, 0, 0, LevelLimits::kMaxSideTiles);
        layer.height = num_.Int(l, "height", label, 0, 0, LevelLimits::kMaxSideTiles);
        if (problems_.size() > before) return false;
        // The product is taken in 64 bits so that it cannot overflow before it is compared with
        // the limit.
        if (int64_t(layer.width) * layer.height > LevelLimits::kMaxLayerTiles)
            return Fail(label, "width",
                        std::to_string(layer.width) + " x " + std::to_string(layer.height) +
                            " tiles is more than the " +
                            std::to_string(LevelLimits::kMaxLayerTiles) + " a layer may hold");
        if (l.contains("chunks"))
            return Fail(label, "chunks", "infinite maps are not supported; untick Infinite");
        auto data = l.find("data");
        if (data == l.end() || !data->is_array())
            return Fail(label, "data",
                        "expected the tiles as a list (set the layer format to CSV in Tiled)");
        layer.data.reserve(data->size());
        for (const json& g : *data) {
            // Unsigned, because Tiled keeps flip flags in the top bits of a tile number. Reading
            // stops at the first bad entry, so a list of wrong values gives one problem and not
            // thousands.
            uint32_t gid = 0;
            if (std::string why = engine::JsonNumber::Read(g, gid); !why.empty())
                return Fail(label, "data", "expected tile numbers: " + why);
            layer.data.push_back(gid);
        }
        // The list is flat, so its length has to match the sides exactly; a 4 x 3 layer needs 12
        // entries.
        if (layer.data.size() != size_t(layer.width) * size_t(layer.height))
            return Fail(label, "data",
                        "has " + std::to_string(layer.data.size()) + " tiles for " +
                            std::to_string(layer.width) + " x " + std::to_string(layer.height));
        map_.layers.push_back(std::move(layer));
        return true;
    }

    bool ImageLayer(const json& l, TiledLayer& layer) {
        layer.kind = TiledLayerKind::Image;
        const std::string label = "layer '" + layer.name + "'";
        // An image layer's own x and y are added to the offset already summed over its groups.
        layer.offset += engine::Vec2{num_.Float(l, "x", label), num_.Float(l, "y", label)};
        std::string image = StringOf(l, "image");
        if (!image.empty()) layer.image = TiledMapReader::Relative(map_.folder, image);
        map_.layers.push_back(std::move(layer));
        return true;
    }

    bool ObjectLayer(const json& l, TiledLayer& layer) {
        layer.kind = TiledLayerKind::Objects;
        // Objects refer to their layer by index, which stays right when the vector of layers
        // grows. The index and the offset are taken before the move, after which layer must not be
        // read.
        size_t index = map_.layers.size();
        engine::Vec2 off = layer.offset;
        map_.layers.push_back(std::move(layer));
        auto objects = l.find("objects");
        if (objects == l.end()) return true;
        if (!objects->is_array()) return Fail("", "objects", "expected a list");
        // Capped at the object limit, so an oversized list does not reserve memory for objects
        // that will be refused.
        map_.objects.reserve(
            std::min(map_.objects.size() + objects->size(), size_t(LevelLimits::kMaxObjects)));
        bool ok = true;
        for (const json& o : *objects) ok &= Object(o, index, off);
        return ok;
    }

    // Reads one object and appends it to map_.objects only when it passes each check; otherwise it
    // adds a problem and returns false, and ObjectLayer goes on with the next one.
    bool Object(const json& o, size_t layer, engine::Vec2 off) {
        if (map_.objects.size() >= size_t(LevelLimits::kMaxObjects)) {
            // Only the first object over the limit is reported. The flag belongs to the Reader, so
            // objects in later layers fail quietly too.
            if (tooMany_) return false;
            tooMany_ = true;
            return Fail("", "objects",
                        "more than " + std::to_string(LevelLimits::kMaxObjects) +
                            " objects; the game loads maps of at most that many");
        }
        const Members m(o);
        TiledObject obj;
        if (m.name && m.name->is_string()) obj.name = m.name->get<std::string>();
        // The usual label needs the id, so a problem with the id itself is named by the object's
        // name alone.
        obj.id = num_.IntAt(m.id, "id", [&] { return "object '" + obj.name + "'"; });
        std::string labelText;
        // Built on first use and then kept, so an object without problems never pays for it. It
        // must not be called before name and id are set, or the text would keep the wrong ones.
        auto label = [&]() -> const std::string& {
            if (labelText.empty()) labelText = LevelProblems::ObjectLabel(obj.name, obj.id);
            return labelText;
        };
        if (m.tmpl)
            return Fail(label(), "template",
                        "object templates are not supported; detach the template in Tiled");
        // Tiled 1.9 writes "class", 1.8 and 1.10 "type".
        const json* cls =
            m.cls && m.cls->is_string() && !m.cls->get_ref<const std::string&>().empty() ? m.cls
                                                                                         : m.type;
        if (cls && cls->is_string()) obj.classes = SplitClasses(cls->get_ref<const std::string&>());
        constexpr double kPixels = LevelLimits::kMaxPixels;
        // Positions become map positions by adding the summed layer offset; sizes and rotation do
        // not depend on it.
        obj.x = num_.FloatAt(m.x, "x", label) + off.x;
        obj.y = num_.FloatAt(m.y, "y", label) + off.y;
        obj.width = num_.FloatAt(m.width, "width", label, 0, 0, kPixels);
        obj.height = num_.FloatAt(m.height, "height", label, 0, 0, kPixels);
        obj.rotation = num_.FloatAt(m.rotation, "rotation", label, 0, -kPixels, kPixels);
        obj.properties = m.properties && m.properties->is_array() ? m.properties : nullptr;
        obj.layer = layer;
        // Points are stored as written, without the layer offset: Tiled gives them relative to the
        // object's x and y, which already include it.
        auto points = [&](const json& list) {
            for (const json& p : list)
                obj.points.push_back({num_.Float(p, "x", label()), num_.Float(p, "y", label())});
        };
        // The first matching member decides the shape, so an object with a gid is a tile whatever
        // else it carries. A false "ellipse" or "point" falls through to the next test, and one
        // that is not a boolean throws. When nothing matches, shape keeps its initial value.
        if (m.gid && m.gid->is_number()) {
            obj.shape = TiledShape::Tile;
            const size_t before = problems_.size();
            obj.gid = num_.Uint(o, "gid", label(), 0, 0, UINT32_MAX);
            // A refused gid is already reported; going on to the tileset lookup would add a
            // second, misleading problem.
            if (problems_.size() > before) return false;
            if (!map_.TilesetOf(obj.gid))
                return Fail(label(), "gid", "the tile belongs to no tileset of the map");
        } else if (m.polygon && m.polygon->is_array()) {
            obj.shape = TiledShape::Polygon;
            points(*m.polygon);
        } else if (m.polyline && m.polyline->is_array()) {
            obj.shape = TiledShape::Polyline;
            points(*m.polyline);
        } else if (m.ellipse && m.ellipse->get<bool>()) {
            obj.shape = TiledShape::Ellipse;
        } else if (m.point && m.point->get<bool>()) {
            obj.shape = TiledShape::Point;
        } else if (m.text && m.text->is_object()) {
            obj.shape = TiledShape::Text;
            obj.textInfo = *m.text;
            obj.text = StringOf(*m.text, "text");
        }
        // Ids must be unique across all object layers of the map. An absent id reads as 0, so a
        // second object without one is refused. Objects that failed an earlier check never reach
        // this line and do not occupy their id.
        if (!ids_.insert(obj.id).second)
            return Fail(label(), "id", "another object has the same id");
        map_.objects.push_back(std::move(obj));
        return true;
    }

    TiledMap& map_;
    LevelProblems& problems_;
    // Members are initialised in the order they are declared, so this has to stay below problems_.
    Numbers num_{problems_};
    bool tooMany_ = false;
    std::unordered_set<int> ids_;  // a scan of the objects per object is quadratic
};

}  // namespace

// Only a name longer than the extension counts as having one: "a.tmj" is returned unchanged, while
// "a" becomes "a.tmj".
std::string TiledMapReader::MapFile(const std::string& mapPath) {
    if (mapPath.size() > 4 && mapPath.compare(mapPath.size() - 4, 4, ".tmj") == 0) return mapPath;
    return mapPath + ".tmj";
}

// "Levels/Maps/a.tmj" gives "Levels/Maps"; a path without a slash gives an empty folder, which
// Relative takes as the resource root.
std::string TiledMapReader::FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Only the last dot of the file name counts: "a/b.c.png" gives "a/b.c". A dot in a folder name
// ("a.b/c") or at the start of the file name ("a/.png") leaves the path unchanged.
std::string TiledMapReader::StripExtension(const std::string& path) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) ||
        dot == (slash == std::string::npos ? 0 : slash + 1))
        return path;
    return path.substr(0, dot);
}

// Joins the two paths and resolves "." and "..": "Levels/Maps" with "../Sets/t.png" drops "Maps"
// and gives "Levels/Sets/t.png". An empty path or one starting with a slash gives an empty result.
std::string TiledMapReader::Relative(const std::string& folder, const std::string& path) {
    if (path.empty() || path[0] == '/') return {};
    // Every file property of every object comes here: pieces of the two
    // texts, not copies through a stream.
    std::vector<std::string_view> parts;
    auto push = [&](std::string_view text) -> bool {
        while (!text.empty()) {
            const size_t slash = text.find('/');
            const std::string_view part = text.substr(0, slash);
            text = slash == std::string_view::npos ? std::string_view() : text.substr(slash + 1);
            if (part.empty() || part == ".") continue;
            if (part == "..") {
                // Nothing is left to climb out of, so the path would leave the resource root.
                if (parts.empty()) return false;
                parts.pop_back();
            } else {
                parts.push_back(part);
            }
        }
        return true;
    };
    if (!push(folder) || !push(path)) return {};
    std::string out;
    for (std::string_view p : parts) {
        if (!out.empty()) out += '/';
        out += p;
    }
    return out;
}

namespace {
// Stops early on what makes the rest pointless, such as a wrong file type, orientation or tile
// size, but lets tilesets and layers run to the end to collect their problems together.
std::shared_ptr<TiledMap> ReadMap(const std::string& mapPath, LevelProblems& problems) {
    auto map = std::make_shared<TiledMap>();
    map->file = TiledMapReader::MapFile(mapPath);
    map->folder = TiledMapReader::FolderOf(map->file);
    map->doc = ParseFile(map->file, ".tmj", problems, "map");
    if (!map->doc) return nullptr;
    const json& doc = *map->doc;
    if (!doc.is_object() || StringOf(doc, "type") != "map") {
        problems.Add("", "", "not a Tiled map (export it as JSON, .tmj)");
        return nullptr;
    }
    if (std::string o = StringOf(doc, "orientation"); !o.empty() && o != "orthogonal") {
        problems.Add("", "orientation", "only orthogonal maps are supported, not '" + o + "'");
        return nullptr;
    }
    if (doc.value("infinite", false)) {
        problems.Add("", "infinite", "infinite maps are not supported; untick Infinite");
        return nullptr;
    }
    // The caller may pass a list that already holds problems, so only those added from here on
    // count against this map.
    const size_t before = problems.size();
    Numbers num(problems);
    map->width = num.Int(doc, "width", "", 0, 0, LevelLimits::kMaxSideTiles);
    map->height = num.Int(doc, "height", "", 0, 0, LevelLimits::kMaxSideTiles);
    map->tileWidth = num.Int(doc, "tilewidth", "", 0, 0, LevelLimits::kMaxTilePixels);
    map->tileHeight = num.Int(doc, "tileheight", "", 0, 0, LevelLimits::kMaxTilePixels);
    if (problems.size() > before) return nullptr;
    // An absent tile size reads as 0 without a problem, so it has to be caught here.
    if (map->tileWidth <= 0 || map->tileHeight <= 0) {
        problems.Add("", "tilewidth", "the map needs a tile size above 0");
        return nullptr;
    }
    map->properties = PropertiesOf(doc);
    Reader reader(*map, problems);
    bool ok = reader.Tilesets(doc);
    if (auto layers = doc.find("layers"); layers != doc.end())
        ok &= reader.Layers(*layers, "", {}, true);
    // ok alone is not enough: a bad number, such as an object's width, only adds a problem and
    // leaves ok true.
    return ok && problems.size() == before ? map : nullptr;
}
}  // namespace

std::shared_ptr<TiledMap> TiledMapReader::Read(const std::string& mapPath,
                                               LevelProblems& problems) {
    try {
        return ReadMap(mapPath, problems);
    } catch (const std::exception& e) {
        // The JSON library throws on a member of an unexpected type (a
        // "point" that is a text); every caller, the level checker too, gets a line.
        problems.Add("", "", std::string("a value has the wrong type (") + e.what() + ")");
        return nullptr;
    }
}
