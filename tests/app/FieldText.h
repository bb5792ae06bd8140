/*
 * Turns each named field into a pair of name and text, in the order of the calls, so that two
 * components can be compared as plain lists. The call operator hands the value to Show, where
 * overload resolution picks the form; containers call Show again for their elements, and pointers
 * go through Pointer and Path. Paths are taken from the root found at construction, which lets a
 * template and its copy give the same text although their nodes differ.
 */
#pragma once
// Field values of a component as text, so that a template and its copy can be compared field by
// field. A reference reads as the path of the node it points at, seen from the root of the tree
// its owner is in: a copy's reference that still points into the template reads "outside:...".
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/DrawList.h"
#include "engine/ui/LayoutGroup.h"
#include "tileworld/Vec2Int.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

using FieldList = std::vector<std::pair<std::string, std::string>>;

class FieldText
{
public:
    // The root is looked up once, so the tree above the owner must not change while fields are
    // being read.
    explicit FieldText(const Component& owner) : root_(RootOf(owner.GetNode())) {}

    template <typename V>
    FieldText& operator()(const char* name, const V& value)
    {
        list_.emplace_back(name, Show(value));
        return *this;
    }
    const FieldList& List() const { return list_; }

private:
    static const Node* RootOf(const Node* node)
    {
        while (node && node->Parent())
            node = node->Parent();
        return node;
    }

    // Climbs from the node and puts each name in front, leaving out the root's own. For B under A
    // under the root this gives "A/B", and for the root itself ".". In another tree the climb ends
    // at null instead, so the path also holds that tree's root name, as in "outside:Other/A".
    std::string Path(const Node* node) const
    {
        std::string path;
        const Node* at = node;
        for (; at && at != root_; at = at->Parent())
            path = at->Name() + (path.empty() ? "" : "/" + path);
        if (at != root_)
            return "outside:" + path;
        return path.empty() ? "." : path;
    }

    // Nodes and components are compared by their place in the tree; anything else, such as a
    // sprite, by address, so a copy matches only if it shares the very same object.
    template <typename T>
    std::string Pointer(const T* p) const
    {
        if (!p)
            return "none";
        if constexpr (std::is_base_of_v<Node, T>)
            return Path(p);
        else if constexpr (std::is_base_of_v<Component, T>)
            return Path(p->GetNode());
        else
        {
            std::ostringstream s;
            s << static_cast<const void*>(p);
            return s.str();
        }
    }

    static std::string Numbers(std::initializer_list<float> values)
    {
        std::ostringstream s;
        // The write position is 0 until something is written, so no space leads the text: 0.5 and
        // -2 read "0.5 -2".
        for (float v : values)
            s << (s.tellp() > 0 ? " " : "") << v;
        return s.str();
    }
    std::string Show(const Vec2& v) const { return Numbers({v.x, v.y}); }
    std::string Show(const Vec3& v) const { return Numbers({v.x, v.y, v.z}); }
    std::string Show(const Color& c) const { return Numbers({c.r, c.g, c.b, c.a}); }
    // The casts are required: a braced list of floats does not accept int variables.
    std::string Show(const Vec2Int& v) const { return Numbers({float(v.x), float(v.y)}); }
    std::string Show(const ScreenRect& r) const { return Numbers({r.x, r.y, r.w, r.h}); }
    std::string Show(const ParticleRange& r) const { return Numbers({r.min, r.max}); }
    std::string Show(const ParticleBurst& b) const { return Numbers({b.time, float(b.count)}); }
    std::string Show(const ParticleColorKey& k) const { return Numbers({k.time}) + " " + Show(k.color); }
    std::string Show(const ParticleSizeKey& k) const { return Numbers({k.time, k.size}); }
    std::string Show(const LayoutGroup::Padding& p) const
    {
        return Numbers({p.left, p.right, p.top, p.bottom});
    }
    std::string Show(const std::array<float, 4>& a) const { return Numbers({a[0], a[1], a[2], a[3]}); }
    std::string Show(const std::string& s) const { return '"' + s + '"'; }

    template <typename V>
    std::string Show(const std::vector<V>& items) const
    {
        std::string out = "[";
        // The text starts as one bracket, so a length above 1 means an element is already there: 1
        // and 2 read "[1, 2]", and an empty list "[]".
        for (const V& item : items)
            out += (out.size() > 1 ? ", " : "") + Show(item);
        return out + "]";
    }
    template <typename K, typename V, typename C>
    std::string Show(const std::map<K, V, C>& items) const
    {
        std::string out = "{";
        // A map is walked in key order, so equal maps give equal text whatever order they were
        // filled in.
        for (const auto& [key, value] : items)
            out += (out.size() > 1 ? ", " : "") + Show(key) + ": " + Show(value);
        return out + "}";
    }
    template <typename T>
    std::string Show(const std::shared_ptr<T>& p) const
    {
        return Pointer(p.get());
    }
    template <typename F>
    std::string Show(const std::function<F>& f) const
    {
        // What it calls, told apart by type: two lambdas never share one.
        return f ? f.target_type().name() : "none";
    }
    // Takes the types that have no overload of their own. The test for bool comes before the
    // arithmetic case, which would print 1 or 0, and an enum reads as its number. Any other type
    // stops the build, so a new kind of field cannot slip through uncompared.
    template <typename V>
    std::string Show(const V& v) const
    {
        if constexpr (std::is_same_v<V, bool>)
            return v ? "true" : "false";
        else if constexpr (std::is_enum_v<V>)
            return std::to_string(static_cast<long long>(v));
        else if constexpr (std::is_pointer_v<V>)
            return Pointer(v);
        else
        {
            static_assert(std::is_arithmetic_v<V>, "add a Show overload for this field type");
            std::ostringstream s;
            s << v;
            return s.str();
        }
    }

    const Node* root_;
    FieldList list_;
};
