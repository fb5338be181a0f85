/*
 * Turns a parsed Tiled map into a tree of game objects with components, or lists the problems
 * found and destroys what it had made. The work runs in passes over one list of nodes: create the
 * objects, reparent them, add components, convert properties, then let the components read their
 * fields. Each pass finishes for the whole list before the next begins, since an object may refer
 * to one that comes later in the map. The passes share the node list, the lookups into it by
 * object id and tile layer name, and the problem list, which decides whether the level is kept.
 */
#include "game/gameplay/level/LevelBuilder.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/JsonNumber.h"
#include "engine/log/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TileLayer.h"
#include "engine/scene/World.h"
#include "game/gameplay/Layers.h"
#include "game/gameplay/LevelSetting.h"
#include "game/gameplay/level/TiledMapReader.h"
#include "game/gameplay/level/TiledProject.h"
#include "game/gameplay/level/TiledProperties.h"

using engine::Component;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using nlohmann::json;

namespace {

// Properties the loader itself reads; they shape the object, not a component.
constexpr const char* kTag = "tag";
constexpr const char* kLayer = "layer";
constexpr const char* kObjectActive = "objectActive";
constexpr const char* kBody = "body";
constexpr const char* kCollider = "collider";
constexpr const char* kTileLayer = "tileLayer";
constexpr const char* kAnimator = "animator";
constexpr const char* kSprite = "sprite";
constexpr const char* kSolid = "solid";
constexpr const char* kParent = "parent";

// The third layer (index 2) draws at 20 and the fourth at 30, which leaves nine orders in between
// for objects that set their own sortingOrder property.
constexpr int kSortingStep = 10;
// The description label: below the game screen's top bar, under its buttons.
constexpr int kLabelCanvasOrder = -10;
// Measured on the label canvas, which is 1080 units wide: a margin of 60 on both sides leaves 960
// for the text.
constexpr float kLabelTop = 260, kLabelMargin = 60,
                kLabelHeight = 200;  // per map layer, so Tiled's layer order is the drawing order

// This is the usual rotation matrix, but it works on map pixels, where y grows downwards, so it
// turns clockwise on the screen: (1, 0) by 90 degrees becomes (0, 1), which points down.
Vec2 RotateCw(Vec2 v, float degrees) {
    float r = degrees * engine::kDegToRad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Cuts the folder and the last extension: "maps/a.b.json" gives "a.b". A name whose only dot comes
// first stays whole.
std::string BaseName(const std::string& file) {
    size_t slash = file.find_last_of('/');
    std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
    size_t dot = base.rfind('.');
    return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}

}  // namespace

LevelBuilder::LevelBuilder(engine::World& world, const TiledMap& map, LevelProblems& problems,
                           const LevelLoadOptions& options)
    : world_(world), map_(map), problems_(problems), options_(options) {}

// Map pixels count down from the top, world units count up from the map's bottom, and one tile is
// one unit. With 32 pixel tiles and a map 320 pixels high, (64, 32) becomes (2, 9).
Vec2 LevelBuilder::ToWorld(Vec2 px) const {
    return {px.x / float(map_.tileWidth), (map_.pixelHeight() - px.y) / float(map_.tileHeight)};
}

// A size has no origin, so unlike in ToWorld nothing is flipped.
Vec2 LevelBuilder::ToUnits(Vec2 size) const {
    return {size.x / float(map_.tileWidth), size.y / float(map_.tileHeight)};
}

// The entries point into the property array instead of copying it, so that JSON must stay in place
// as long as the index is used. Items that are not objects or have no name are skipped.
LevelBuilder::PropertyIndex::PropertyIndex(const json* props) {
    if (!props) return;
    for (const json& p : *props) {
        if (!p.is_object()) continue;
        auto n = p.find("name");
        if (n == p.end()) continue;
        entries_.push_back({n->is_string() ? &n->get_ref<const std::string&>() : nullptr, &p});
    }
}

// When a name occurs twice the first entry wins. The throw for a name that is not a text ends up
// in Build, which reports it as a problem.
const json* LevelBuilder::PropertyIndex::Find(std::string_view name) const {
    for (const Entry& e : entries_) {
        // A name that is not a text throws as reading it as one always has.
        if (!e.name) (void)e.prop->at("name").get<std::string>();
        if (*e.name == name) return e.prop;
    }
    return nullptr;
}

// Null covers both an absent property and one saved without a value; the pointer leads into the
// map's own JSON.
const json* LevelBuilder::PropertyIndex::Value(std::string_view name) const {
    const json* p = Find(name);
    if (!p) return nullptr;
    auto v = p->find("value");
    return v == p->end() ? nullptr : &*v;
}

// Indexes the whole array for a single lookup. Nodes that are asked for several names keep an
// index of their own.
const json* LevelBuilder::RawProperty(const json* props, std::string_view name) const {
    return PropertyIndex(props).Find(name);
}

// Reads an object id from the map's own properties. An absent, empty or unreadable property gives
// 0, Tiled's value for "no object"; nothing is reported. Read returns an empty text when it
// succeeded.
int LevelBuilder::MapObjectProperty(std::string_view name) const {
    const json* p = RawProperty(map_.properties, name);
    int id = 0;
    if (!p || !p->contains("value") || !engine::JsonNumber::Read((*p)["value"], id).empty())
        return 0;
    return id;
}

// Returns the active root, or null as soon as the problem list holds anything, including entries
// it had before the call.
GameObject* LevelBuilder::Build(GameObject* parent) {
    Layers::Register();  // maps name the game's layers
    GameObject* root = nullptr;
    // The root, a node per layer and per object, and a label's canvas.
    size_t labels = 0;
    for (const TiledObject& o : map_.objects) labels += o.shape == TiledShape::Text;
    // A text object takes two nodes, its canvas and itself. With the room reserved up front, nodes
    // do not move in memory while the list fills.
    nodes_.reserve(1 + map_.layers.size() + map_.objects.size() + labels);
    byId_.reserve(map_.objects.size());
    {
        // The block ends after the root is switched on but before the return, so the caller gets a
        // level that has already woken.
        engine::World::AwakeHold hold(world_);
        root = world_.CreateObject(BaseName(map_.file), parent);
        root->SetActive(false);  // until every field is set
        Node rootNode;
        rootNode.obj = root;
        rootNode.name = "map";
        rootNode.where = "map";
        // The root gets no property index, because the passes that look up properties by name
        // leave it out. Its properties still become the fields of the root class.
        rootNode.properties = map_.properties;
        if (!options_.rootClass.empty()) rootNode.classes.push_back(options_.rootClass);
        nodes_.push_back(std::move(rootNode));

        try {
            // Read before any object is made: placing an object, adding its collider and giving
            // out its points all compare its id with this one.
            confinerId_ = MapObjectProperty("cameraConfiner");
            // Layers go first. Each object needs its layer's game object as a parent, and an
            // object that stands for a tile layer finds it by a name recorded here.
            std::vector<GameObject*> layerObjects;
            for (size_t i = 0; i < map_.layers.size(); ++i)
                layerObjects.push_back(MakeLayer(i, root));
            for (const TiledObject& o : map_.objects) MakeObject(o, layerObjects[o.layer]);
            // Only now are all ids known, so a parent may come later in the map than its child.
            for (size_t i = 0; i < nodes_.size(); ++i) Reparent(nodes_[i]);
            for (size_t i = 0; i < nodes_.size(); ++i) AddComponents(nodes_[i]);
            // One converter for the whole map: it holds the project's types.
            TiledProperties props(
                TiledProject::Shared(), map_.folder,
                [this](int id, bool list, std::string& what) { return Reference(id, list, what); },
                problems_);
            // Needs the passes above complete: Reference reads the target's component list and its
            // position in the world.
            for (size_t i = 0; i < nodes_.size(); ++i) ConvertFields(nodes_[i], props);
            // Components read their fields only if nothing has gone wrong so far.
            if (problems_.empty()) DeserializeAll();
        } catch (const std::exception& e) {
            // The JSON library throws on a member of an unexpected type; the
            // half-built level goes like any other that failed.
            problems_.Add("", "", std::string("a value has the wrong type (") + e.what() + ")");
        }
        if (!problems_.empty()) {
            world_.Destroy(root);  // inactive: nothing of it wakes before it goes
            return nullptr;
        }
        root->SetActive(true);
    }  // Awake and OnEnable run here
    return root;
}

GameObject* LevelBuilder::MakeLayer(size_t index, GameObject* root) {
    const TiledLayer& layer = map_.layers[index];
    GameObject* obj = world_.CreateObject(layer.name, root);
    Node node;
    node.obj = obj;
    node.name = layer.name;
    node.where = "layer '" + layer.name + "'";
    node.properties = layer.properties;
    node.index = PropertyIndex(node.properties);
    // The layer's index becomes the sorting order of what is drawn on it, see ComponentFields.
    node.layer = index;
    // Stored before the content is made, because MakeTileLayer and MakeImageLayer write to the
    // last node of the list.
    nodes_.push_back(std::move(node));
    if (layer.kind == TiledLayerKind::Tiles) {
        // Keeps an index into the node list. Of two tile layers with the same name, the later one
        // is found.
        tileLayers_[layer.name] = nodes_.size() - 1;
        MakeTileLayer(layer, obj);
    } else if (layer.kind == TiledLayerKind::Image) {
        MakeImageLayer(layer, obj);
    }
    return obj;
}

// Gathers the layer's data as JSON that the TileLayer component reads later in DeserializeAll.
// Every problem returns before the component is added.
void LevelBuilder::MakeTileLayer(const TiledLayer& layer, GameObject* obj) {
    Node& node = nodes_.back();
    const TiledTileset* tileset = nullptr;
    // -1 marks an empty cell, and cells with gid 0 keep it.
    std::vector<int> ids(layer.data.size(), -1);
    bool flipped = false;
    for (size_t i = 0; i < layer.data.size(); ++i) {
        uint32_t gid = layer.data[i];
        if ((gid & TiledMap::kGidMask) == 0) continue;
        // The bits outside the mask are flip and rotation flags, not part of the tile number.
        flipped |= (gid & ~TiledMap::kGidMask) != 0;
        const TiledTileset* t = map_.TilesetOf(gid);
        if (!t) {
            problems_.Add(node.where, "data", "a tile belongs to no tileset of the map");
            return;
        }
        // The component is given one picture and one set of tile sizes, so ids from a second
        // tileset would point into the wrong image.
        if (tileset && t != tileset) {
            problems_.Add(node.where, "data", "uses tiles of two tilesets; use one per tile layer");
            return;
        }
        tileset = t;
        // From numbers that count across all tilesets to numbers within one: with firstGid 101,
        // gid 105 is tile 4.
        ids[i] = int((gid & TiledMap::kGidMask) - t->firstGid);
    }
    if (flipped)
        engine::Log::Warning(problems_.file() + ": " + node.where +
                             ": flipped or rotated tiles are drawn unflipped");
    // A layer hidden in Tiled only has its renderer turned off; the solid check below does not
    // look at visibility, so a hidden layer can still collide.
    json fields = {{"width", layer.width},
                   {"height", layer.height},
                   {"tiles", std::move(ids)},
                   {"pixelsPerUnit", map_.tileWidth},
                   {"rendererEnabled", layer.visible}};
    // A layer without a single tile has no tileset to check and still gets its component, with
    // empty cells only.
    if (tileset) {
        if (tileset->image.empty()) {
            problems_.Add(node.where, "data",
                          "tile layers need a tileset made of one image, not a collection");
            return;
        }
        if (tileset->tileWidth != map_.tileWidth || tileset->tileHeight != map_.tileHeight) {
            problems_.Add(node.where, "data",
                          "the tileset's tiles must have the map's tile size (" +
                              std::to_string(map_.tileWidth) + " x " +
                              std::to_string(map_.tileHeight) + ")");
            return;
        }
        fields["tileset"] = Picture(TiledMapReader::StripExtension(tileset->image));
        fields["tileWidth"] = tileset->tileWidth;
        fields["tileHeight"] = tileset->tileHeight;
        fields["columns"] = tileset->columns;
        fields["margin"] = tileset->margin;
        fields["spacing"] = tileset->spacing;
    }
    // The layer's top row lines up with the map's top; its offset moves it.
    Vec2 origin = ToWorld(layer.offset) - Vec2{0, float(layer.height)};
    // For a map and a layer both 10 tiles high and no offset, the top-left corner is (0, 10) in
    // world units, so the origin comes out as (0, 0), the layer's bottom-left corner.
    fields["origin"] = {origin.x, origin.y};
    // The color is a default, which a property of the layer can replace. The fields below are
    // overrides, which properties cannot touch.
    node.defaults["TileLayer"] = {{"color", {1, 1, 1, layer.opacity}}};
    node.overrides["TileLayer"] = std::move(fields);
    node.components.push_back({"TileLayer", obj->AddComponent<engine::TileLayer>()});
    const json* solid = RawProperty(layer.properties, kSolid);
    // Only the boolean true counts; a text "true" or the number 1 leaves the layer without a
    // collider.
    if (solid && solid->value("value", json()) == true) {
        // Turns the tileset's list of non-solid tiles into its opposite: 4 tiles with tile 1
        // non-solid give 0, 2, 3. If the tileset marks none, no list is written.
        if (tileset && !tileset->nonSolid.empty() && tileset->tileCount > 0) {
            json solidIds = json::array();
            for (int id = 0; id < tileset->tileCount; ++id)
                if (std::find(tileset->nonSolid.begin(), tileset->nonSolid.end(), id) ==
                    tileset->nonSolid.end())
                    solidIds.push_back(id);
            node.overrides["TileLayer"]["solidTiles"] = std::move(solidIds);
        }
        Add(node, "TilemapCollider2D");
    }
}

void LevelBuilder::MakeImageLayer(const TiledLayer& layer, GameObject* obj) {
    Node& node = nodes_.back();
    // The layer's object stays, without a renderer, as a plain parent.
    if (layer.image.empty()) return;
    auto* sprite = obj->AddComponent<engine::SpriteRenderer>();
    node.components.push_back({"SpriteRenderer", sprite});
    // Image pixels are map pixels; placed by its top-left corner.
    sprite->SetSprite(Picture(TiledMapReader::StripExtension(layer.image)), float(map_.tileWidth));
    // The pivot is changed on a copy, so the sprite has to be set a second time. With the pivot at
    // (0, 1) the object's position is the picture's top-left corner.
    engine::Sprite s = sprite->sprite();
    s.SetPivot({0, 1});
    sprite->SetSprite(s);
    sprite->color.a = layer.visible ? layer.opacity : 0;
    obj->transform().SetLocalPosition(Vec3(ToWorld(layer.offset)));
}

// Makes the object's node and its game object, but no components yet. An object that names an
// unknown tile layer gets no node, and the problem it reports fails the build.
void LevelBuilder::MakeObject(const TiledObject& o, GameObject* group) {
    Node node;
    node.src = &o;
    node.name = LevelProblems::ObjectName(o.name, o.id);
    node.where = LevelProblems::ObjectLabel(o.name, o.id);
    node.properties = o.properties;
    node.index = PropertyIndex(node.properties);
    node.classes = o.classes;
    node.layer = o.layer;
    // An object naming a tile layer stands for it: its classes go on the
    // layer's object, and references to it mean that layer.
    if (const json* p = node.index.Find(kTileLayer)) {
        // A property saved without its value names no layer.
        static const json kNoValue;
        auto found = p->find("value");
        const json& v = found != p->end() ? *found : kNoValue;
        auto it = v.is_string() ? tileLayers_.find(v.get<std::string>()) : tileLayers_.end();
        if (it == tileLayers_.end()) {
            problems_.Add(node.where, kTileLayer,
                          v.is_string() ? "no tile layer is named '" + v.get<std::string>() + "'"
                                        : std::string("expected the name of a tile layer"));
            return;
        }
        // Two nodes now share one game object, the layer's and this one. Layer nodes come first in
        // the list, so a tag or physics layer set on this object replaces the layer's.
        node.obj = nodes_[it->second].obj;
    } else if (o.shape == TiledShape::Text) {
        MakeLabel(node, group);
    } else {
        node.obj =
            world_.CreateObject(o.name.empty() ? "Object " + std::to_string(o.id) : o.name, group);
        PlaceObject(o, *node.obj);
    }
    // The index is taken right before the push, because MakeLabel may have added a canvas node in
    // the meantime.
    byId_[o.id] = nodes_.size();
    nodes_.push_back(std::move(node));
}

// A text object is a label over the scene, across the top of the screen: a
// canvas of its own holding the text. References to the object mean the text.
void LevelBuilder::MakeLabel(Node& node, GameObject* group) {
    const TiledObject& o = *node.src;
    std::string name = o.name.empty() ? "Label " + std::to_string(o.id) : o.name;
    // The canvas borrows the text object's name, so its problems are reported under the object
    // that can be found in the map. It has no source object, so it gets no shape components and
    // cannot be referred to by id.
    Node canvas;
    canvas.obj = world_.CreateObject(name + " Canvas", group);
    canvas.name = node.name;
    canvas.where = node.where;
    canvas.layer = o.layer;
    canvas.overrides["Canvas"] = {{"sortingOrder", kLabelCanvasOrder}};
    // Laid out in the screens' UI units, so it keeps its place under the top
    // bar and its size at any window size.
    canvas.overrides["CanvasScaler"] = {{"uiScaleMode", "ScaleWithScreenSize"},
                                        {"referenceResolution", {1080, 1920}},
                                        {"matchWidthOrHeight", 0}};
    // An entry without a component is a request: AddComponents creates it later by its type name.
    canvas.components.push_back({"CanvasScaler", nullptr});
    canvas.components.push_back({"Canvas", nullptr});
    nodes_.push_back(std::move(canvas));
    node.obj = world_.CreateObject(name, nodes_.back().obj);
    // What a reference to a label without classes means. Otherwise Reference would take the first
    // component in the list, the RectTransform.
    node.main = "Text";
    node.components.push_back({"RectTransform", nullptr});
    node.components.push_back({"Text", nullptr});
    // Given as overrides, so properties in the map cannot move the label. The text settings below
    // are defaults, which they can change.
    node.overrides["RectTransform"] = {{"anchorMin", {0, 1}},
                                       {"anchorMax", {1, 1}},
                                       {"pivot", {0.5, 1}},
                                       {"anchoredPosition", {0, -kLabelTop}},
                                       {"sizeDelta", {-2 * kLabelMargin, kLabelHeight}}};
    // Never in the way of a tap on the level objects behind it.
    json text = {{"text", o.text},
                 {"alignment", "UpperCenter"},
                 {"wrap", true},
                 {"balanceLines", true},
                 {"bestFit", true},
                 {"minFontSize", 40},
                 // Readable where stone, spikes or a portal pass behind it.
                 {"outlineWidth", 4},
                 {"outlineColor", {1, 1, 1, 0.85}},
                 {"raycastTarget", false}};
    // Size and color are passed on only where the map states them; otherwise the Text component
    // keeps its own.
    if (o.textInfo.contains("pixelsize")) text["fontSize"] = o.textInfo["pixelsize"];
    if (o.textInfo.contains("color") && o.textInfo["color"].is_string())
        text["color"] = TiledProperties::ConvertColor(o.textInfo["color"].get<std::string>());
    node.defaults["Text"] = std::move(text);
}

// Tiled places and turns an object by its corner, the game by its centre. A 64 x 32 rectangle at
// (100, 100) turned by 90 degrees has its centre offset (32, 16) turned into (-16, 32), which puts
// the centre at (84, 132). Points, polygons and polylines keep their position as it is.
void LevelBuilder::PlaceObject(const TiledObject& o, GameObject& obj) {
    Vec2 corner{o.x, o.y}, centre = corner;
    switch (o.shape) {
        case TiledShape::Rectangle:
        case TiledShape::Ellipse:
        case TiledShape::Text:
            centre = corner + RotateCw({o.width / 2, o.height / 2}, o.rotation);
            break;
        // A tile object hangs from its bottom-left corner.
        case TiledShape::Tile:
            centre = corner + RotateCw({o.width / 2, -o.height / 2}, o.rotation);
            break;
        default:
            break;
    }
    // The camera polygon keeps its points in level coordinates: the level moves
    // its object to make room for the banner.
    if (o.id == confinerId_ && o.shape == TiledShape::Polygon) return;
    obj.transform().SetLocalPosition(Vec3(ToWorld(centre)));
    // Tiled's angles run clockwise, hence the changed sign in a world where y points up.
    obj.transform().SetLocalRotation(-o.rotation);
}

// "parent": the object moves with another one (a ground point with its
// character), keeping where it was drawn.
void LevelBuilder::Reparent(Node& node) {
    if (!node.src || !node.obj) return;
    const json* p = node.index.Find(kParent);
    // An object that stands for a tile layer stays put, since moving it would move the whole
    // layer.
    if (!p || node.index.Find(kTileLayer)) return;
    const json& v = p->value("value", json());
    int id = 0;
    // The property must be of Tiled's object type; a plain whole number is refused even if it
    // matches an id.
    if (p->value("type", "") != "object" || !v.is_number_integer() ||
        !engine::JsonNumber::Read(v, id).empty()) {
        problems_.Add(node.where, kParent, "expected an object property");
        return;
    }
    // An object property left unset holds 0, so the object stays under its layer.
    if (id == 0) return;
    auto it = byId_.find(id);
    GameObject* target = it == byId_.end() ? nullptr : nodes_[it->second].obj;
    if (!target) {
        problems_.Add(node.where, kParent, "the object " + std::to_string(id) + " does not exist");
        return;
    }
    // Starts at the target itself, so being one's own parent is caught too. Parents are set one at
    // a time: if A has moved under B, the walk for B under A starts at A, reaches B and stops the
    // loop before it is closed.
    for (GameObject* up = target; up; up = up->parent())
        if (up == node.obj) {
            problems_.Add(node.where, kParent,
                          "an object cannot move with itself or its own children");
            return;
        }
    node.obj->SetParent(target, /*worldPositionStays=*/true);
}

// With world set, the points include the object's position and rotation, for the camera polygon
// whose object is never placed. Otherwise they are relative to the object, whose transform adds
// both: with 32 pixel tiles, (64, 32) becomes (2, -1).
std::vector<Vec2> LevelBuilder::Points(const TiledObject& o, bool world) const {
    std::vector<Vec2> out;
    for (Vec2 p : o.points) {
        if (world)
            out.push_back(ToWorld(Vec2{o.x, o.y} + RotateCw(p, o.rotation)));
        else
            out.push_back({p.x / float(map_.tileWidth), -p.y / float(map_.tileHeight)});
    }
    return out;
}

// Null means a problem was reported, so callers can go on without reporting it again. The type
// name stored with the component is the key under which its defaults, overrides and typed
// properties are found.
Component* LevelBuilder::Add(Node& node, const std::string& type) {
    const engine::ComponentRegistry::Entry* entry =
        engine::ComponentRegistry::Instance().Find(type);
    if (!entry) {
        problems_.Add(node.where, "class", "unknown class '" + type + "'");
        return nullptr;
    }
    Component* c = entry->add(*node.obj);
    if (!c) {
        problems_.Add(node.where, "class", "'" + type + "' could not be added");
        return nullptr;
    }
    node.components.push_back({type, c});
    return c;
}

// Sets the order within a node: components that exist already, those requested by name, what the
// shape needs, then the classes of the map. DeserializeAll goes through them in this order, and
// Reference falls back on the first.
void LevelBuilder::AddComponents(Node& node) {
    if (!node.obj) return;
    // Entries named ahead by the layer or label builders get their component now.
    std::vector<Added> named;
    // Requests are taken out of the list before they are fulfilled, because Add appends to the
    // same list and would break the iterator.
    for (auto it = node.components.begin(); it != node.components.end();) {
        if (it->component) {
            ++it;
            continue;
        }
        named.push_back(*it);
        it = node.components.erase(it);
    }
    for (const Added& a : named) Add(node, a.type);
    if (&node != &nodes_.front()) ApplySettings(node);  // the map has no tag or layer
    if (node.src) AddBuiltins(node);
    for (const std::string& cls : node.classes) Add(node, cls);
}

// Settings that are not given leave the object as it was created; a value of the wrong type is a
// problem and not ignored.
void LevelBuilder::ApplySettings(Node& node) {
    GameObject& obj = *node.obj;
    auto value = [&](const char* name) { return node.index.Value(name); };
    if (const json* tag = value(kTag)) {
        if (tag->is_string())
            obj.SetTag(tag->get<std::string>());
        else
            problems_.Add(node.where, kTag, "expected a tag name (a string property)");
    }
    if (const json* layer = value(kLayer)) {
        // Starts out of range, so a value that is neither a whole number nor a text ends in the
        // same error as an index outside 0 to 31.
        int index = -1;
        if (layer->is_number_integer())
            engine::JsonNumber::Read(*layer, index, 0, 31);
        else if (layer->is_string())
            index = engine::LayerMask::NameToLayer(layer->get<std::string>());
        if (index < 0 || index > 31)
            problems_.Add(node.where, kLayer, "expected a physics layer name or 0 to 31");
        else
            obj.SetLayer(index);
    }
    if (const json* active = value(kObjectActive)) {
        if (active->is_boolean())
            obj.SetActive(active->get<bool>());
        else
            problems_.Add(node.where, kObjectActive, "expected true or false");
    }
}

void LevelBuilder::AddBuiltins(Node& node) {
    const TiledObject& o = *node.src;
    auto value = [&](const char* name) { return node.index.Value(name); };
    if (value(kTileLayer)) return;  // the layer's object already has its shape and drawing
    // Having a value is enough to get the body; ComponentFields passes the value itself on as
    // bodyType.
    if (value(kBody)) Add(node, "Rigidbody2D");
    bool collider =
        o.shape != TiledShape::Point && o.shape != TiledShape::Tile && o.shape != TiledShape::Text;
    // The property outweighs the shape's default in both directions, except that a point never
    // gets a collider. A tile or text object with true gets a box of its own size.
    if (const json* c = value(kCollider)) {
        if (c->is_boolean())
            collider = c->get<bool>() && o.shape != TiledShape::Point;
        else
            problems_.Add(node.where, kCollider, "expected true or false");
    }
    if (collider) {
        switch (o.shape) {
            case TiledShape::Ellipse:
                Add(node, "CircleCollider2D");
                break;
            case TiledShape::Polygon:
                // The camera's polygon only bounds the view; it must not collide.
                if (Component* c = Add(node, "PolygonCollider2D"); c && o.id == confinerId_)
                    c->SetEnabled(false);
                break;
            case TiledShape::Polyline:
                Add(node, "EdgeCollider2D");
                break;
            default:
                Add(node, "BoxCollider2D");
                break;
        }
    }
    // A tile object takes its picture from its gid, so a sprite property is not needed to give it
    // a renderer.
    if (o.shape == TiledShape::Tile)
        AddTileSprite(node);
    else if (value(kSprite) || value(kAnimator))
        Add(node, "SpriteRenderer");  // an animator draws through it
    if (value(kAnimator)) Add(node, "Animator");
}

void LevelBuilder::AddTileSprite(Node& node) {
    const TiledObject& o = *node.src;
    const TiledTileset* ts = map_.TilesetOf(o.gid);
    uint32_t local = (o.gid & TiledMap::kGidMask) - ts->firstGid;
    engine::Sprite sprite;
    int pixelWidth = ts->tileWidth;
    if (!ts->image.empty()) {
        // Compared while still unsigned, before the number is turned into an int. A tileset that
        // states no tile count is only held to the general limit.
        if (local > uint32_t(engine::TileLayer::kMaxTileId) ||
            (ts->tileCount > 0 && local >= uint32_t(ts->tileCount))) {
            problems_.Add(node.where, "gid", "its tileset has no tile " + std::to_string(local));
            return;
        }
        // Tiles are numbered row by row: with 8 columns, tile 19 is column 3, row 2. For 32 pixel
        // tiles, margin 1 and spacing 2 its corner is at 1 + 3 * 34 = 103 and 1 + 2 * 34 = 69.
        int col = int(local) % ts->columns, row = int(local) / ts->columns;
        sprite = engine::Sprite::Region(Picture(TiledMapReader::StripExtension(ts->image)),
                                        ts->margin + col * (ts->tileWidth + ts->spacing),
                                        ts->margin + row * (ts->tileHeight + ts->spacing),
                                        ts->tileWidth, ts->tileHeight);
    } else {
        // In a collection each tile has its own image and the ids may have gaps, so the tile is
        // searched by id and not taken by position.
        auto it = std::find_if(ts->tiles.begin(), ts->tiles.end(),
                               [&](const TiledTile& t) { return t.id == int(local); });
        if (it == ts->tiles.end()) {
            problems_.Add(node.where, "gid", "its tileset has no tile " + std::to_string(local));
            return;
        }
        sprite = engine::Sprite::Load(Picture(TiledMapReader::StripExtension(it->image)));
        pixelWidth = it->width > 0 ? it->width : sprite.width();
    }
    // Drawn at the object's size in the map (the tile's proportions kept).
    float units = o.width / float(map_.tileWidth);
    // A tile 128 pixels wide on an object 64 pixels wide, in a map of 32 pixel tiles, has to cover
    // 2 units: 128 / 2 = 64 pixels per unit. Without a usable width the map's own scale applies.
    float ppu = units > 0 && pixelWidth > 0 ? float(pixelWidth) / units : float(map_.tileWidth);
    // A picture that does not load is replaced by a placeholder and adds no problem here. A valid
    // sprite is made again below, because its scale was not known when it was first loaded.
    engine::Sprite scaled = sprite.valid() ? sprite : engine::Sprite::Placeholder(ppu);
    if (sprite.valid() && !ts->image.empty())
        scaled = engine::Sprite::Region(sprite.path(), sprite.x(), sprite.y(), sprite.width(),
                                        sprite.height(), ppu);
    else if (sprite.valid())
        scaled = engine::Sprite::Load(sprite.path(), ppu);
    // The cast relies on the registry creating an engine::SpriteRenderer under this name.
    auto* renderer = static_cast<engine::SpriteRenderer*>(Add(node, "SpriteRenderer"));
    if (!renderer) return;
    renderer->SetSprite(scaled);
    // Unlike tile layers, tile objects do honor the flip bits.
    renderer->flipX = (o.gid & TiledMap::kFlipH) != 0;
    renderer->flipY = (o.gid & TiledMap::kFlipV) != 0;
}

// Describes an object for a converted property, and Resolve later turns the description back into
// the object. On failure it returns a JSON null and puts the reason in what.
json LevelBuilder::Reference(int id, bool list, std::string& what) const {
    auto it = byId_.find(id);
    if (it == byId_.end()) {
        what = "the object " + std::to_string(id) + " does not exist";
        return nullptr;
    }
    const Node& target = nodes_[it->second];
    if (!target.obj) {
        what = "the object " + std::to_string(id) + " could not be built";
        return nullptr;
    }
    json ref = {{"id", id}};
    // The component meant: a behaviour for an entry of a behaviour list, else
    // the target's main class, else the first component its shape gave it.
    std::string component;
    if (list && engine::ComponentRegistry::Instance().Find("BaseBehavior"))
        component = "BaseBehavior";
    else if (!target.classes.empty())
        component = target.classes.front();
    else if (!target.main.empty())
        component = target.main;
    else if (!target.components.empty())
        component = target.components.front().type;
    if (!component.empty()) ref["component"] = component;
    // Lets a position field name a point object instead of numbers.
    Vec3 p = target.obj->transform().position();
    ref["x"] = p.x;
    ref["y"] = p.y;
    ref["z"] = p.z;
    return ref;
}

// Accepts a bare id or what Reference made. Anything else leaves the id at 0, which no Tiled
// object has, and so finds nothing.
GameObject* LevelBuilder::Resolve(const json& ref) const {
    int id = 0;
    if (ref.is_number_integer())
        engine::JsonNumber::Read(ref, id);
    else if (ref.is_object() && ref.contains("id") && ref["id"].is_number_integer())
        engine::JsonNumber::Read(ref["id"], id);
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : nodes_[it->second].obj;
}

void LevelBuilder::ConvertFields(Node& node, TiledProperties& props) {
    props.Convert(node.properties, node.where, node.fields);
    // "sprite" and "SpriteRenderer.sprite" alike.
    const std::string sprite = kSprite;
    // Notes what kinds of names the node has, so that ComponentFields can skip lookups that cannot
    // succeed. Picture names are exchanged on the way; the test wants "sprite" as the whole name
    // or right after a dot, so "mysprite" is left alone.
    for (auto& [name, v] : node.fields.items()) {
        if (name.find('.') != std::string::npos)
            node.typedFields = true;
        else
            node.fieldKeys |= FieldKey(name);
        if (v.is_string() && name.size() >= sprite.size() &&
            name.compare(name.size() - sprite.size(), sprite.size(), sprite) == 0 &&
            (name.size() == sprite.size() || name[name.size() - sprite.size() - 1] == '.'))
            v.get_ref<std::string&>() = Picture(v.get_ref<const std::string&>());
    }
}

// Lets the level's setting replace a picture by its own. Answers are kept, so the setting is asked
// once per name; without a setting the name passes through.
std::string LevelBuilder::Picture(const std::string& resource) {
    if (!options_.setting || resource.empty()) return resource;
    auto it = pictures_.find(resource);
    if (it == pictures_.end())
        it = pictures_.emplace(resource, options_.setting->Picture(resource)).first;
    return it->second;
}

// What one component reads: its object's converted properties ("Type.field"
// over "field"), over the layer's sorting order and the type's defaults, under
// the type's overrides and what the object's shape sets. A view, not a copy:
// a big map has tens of thousands of components.
class LevelBuilder::ComponentFields final : public engine::FieldSource {
  public:
    // Keeps references to the node and to the type name inside the node's component list, so
    // neither may change while this object lives. DeserializeAll makes one per component and drops
    // it after reading.
    ComponentFields(const LevelBuilder& builder, const Node& node, const std::string& type)
        : node_(node), type_(type), sortingOrder_(int(node.layer) * kSortingStep) {
        if (auto d = node.defaults.find(type); d != node.defaults.end()) defaults_ = &d->second;
        if (auto o = node.overrides.find(type); o != node.overrides.end()) overrides_ = &o->second;
        // The root, the layers and label canvases have no shape to read from.
        if (!node.src) return;
        const TiledObject& o = *node.src;
        Vec2 size = builder.ToUnits({o.width, o.height});
        // The shape sets at most one field per component, so a single name and pointer are enough.
        auto fromProperty = [&](const char* property, const char* field) {
            if (auto it = node.fields.find(property); it != node.fields.end()) {
                setName_ = field;
                set_ = &*it;
            }
        };
        // The pointer leads to a member of this same object, so a copy would still point into the
        // one it was copied from.
        auto own = [&](const char* field, json value) {
            setName_ = field;
            owned_ = std::move(value);
            set_ = &owned_;
        };
        const std::string_view t = type;
        if (t == "Rigidbody2D") {
            fromProperty(kBody, "bodyType");
        } else if (t == "BoxCollider2D") {
            own("size", {size.x, size.y});
        } else if (t == "CircleCollider2D") {
            // A quarter of the sum is half the average diameter: an ellipse of 2 by 1 units
            // becomes a circle of radius 0.75.
            own("radius", (size.x + size.y) / 4);
        } else if (t == "PolygonCollider2D" || t == "EdgeCollider2D") {
            // Must stay the same condition as in PlaceObject: that object is left unplaced, so its
            // points have to carry the position themselves.
            const bool baked = o.id == builder.confinerId_ && o.shape == TiledShape::Polygon;
            json points = json::array();
            for (Vec2 p : builder.Points(o, baked)) points.push_back({p.x, p.y});
            own("points", std::move(points));
        } else if (t == "SpriteRenderer" && o.shape != TiledShape::Tile && size.x > 0 &&
                   size.y > 0 && node.fields.contains(kSprite)) {
            // A picture fills its shape; animated art keeps its own size.
            fill_ = {size.x, size.y};
        } else if (t == "Animator") {
            fromProperty(kAnimator, "controller");
        }
    }

    // The order of the checks is the order of precedence, and null leaves the field to the
    // component.
    const json* Find(std::string_view field) const override {
        if (set_ && field == setName_) return set_;
        if (const json* v = In(overrides_, field)) return v;
        // With both "SpriteRenderer.color" and "color" on an object, the renderer reads the first
        // and other components the second. The joined name is only built if the node has a dotted
        // name at all.
        if (node_.typedFields) {
            std::string typed = type_ + "." + std::string(field);
            if (const json* v = In(&node_.fields, typed)) return v;
        }
        // The keys of all plain names are merged into one mask: a field with no bit in it cannot
        // be there, while a match may be chance and still needs the lookup.
        if ((node_.fieldKeys & FieldKey(field)) && field.find('.') == std::string_view::npos)
            if (const json* v = In(&node_.fields, field)) return v;
        // A label's canvas never gets here, its order being an override.
        if (field == "sortingOrder") return &sortingOrder_;
        if (const json* v = In(defaults_, field)) return v;
        if (!fill_.is_null()) {
            if (field == "size") return &fill_;
            if (field == "drawMode") return &kSliced;
        }
        return nullptr;
    }

  private:
    static const json* In(const json* fields, std::string_view field) {
        if (!fields) return nullptr;
        auto it = fields->find(field);
        return it == fields->end() ? nullptr : &*it;
    }
    static inline const json kSliced = "Sliced";

    const Node& node_;
    const std::string& type_;
    const json* defaults_ = nullptr;
    const json* overrides_ = nullptr;
    json sortingOrder_;
    // Only ever views literals from the constructor, so the text outlives this object.
    std::string_view setName_;  // set by the shape, over everything
    const json* set_ = nullptr;
    json owned_;
    json fill_;  // a picture's size, under everything
};

// Lets every component read its fields, even after one has failed, so that one run reports the
// problems of the whole map.
void LevelBuilder::DeserializeAll() {
    // The field reader writes its own line; keep it among this level's problems.
    std::vector<std::string> captured;
    const std::string prefix = problems_.file() + ":";
    // Takes only error lines that start with this map's file name. They are recorded after the
    // sink is gone, so nothing logged while recording can come back in here.
    int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error && line.substr(0, prefix.size()) == prefix)
            captured.emplace_back(line);
    });
    for (Node& node : nodes_) {
        for (const Added& added : node.components) {
            ComponentFields fields(*this, node, added.type);
            engine::FieldReader reader(
                fields, problems_.file(), *node.obj,
                [this](const json& ref) { return Resolve(ref); }, node.name);
            bool ok = false;
            try {
                ok = added.component->Deserialize(reader);
            } catch (const std::exception& e) {
                // A throw is charged to the one component, and the loop goes on with the next.
                reader.Fail(added.type, std::string("reading the fields threw: ") + e.what());
            }
            // A refusal the reader knows nothing about would otherwise leave no trace, and Build
            // would keep the level.
            if (!ok && !reader.failed())
                reader.Fail(added.type, "the component refused its fields");
        }
    }
    // The sink uses local variables by reference, so it has to be removed before they go.
    engine::Log::RemoveSink(sink);
    for (std::string& line : captured) problems_.Record(std::move(line));
}
