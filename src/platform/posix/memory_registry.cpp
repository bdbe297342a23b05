// The registry held in memory: keys, values and the failures tests ask for.

#include "platform/posix/memory_registry.h"

#include <algorithm>
#include <unordered_map>

namespace keelgate::platform {

namespace {

// Names compared, and hashed, without regard to letter case, as the registry compares them.
struct NameHash {
    using is_transparent = void;
    // Each character is folded before it is mixed in, because names that NameEqual takes as equal
    // must land on the same hash. "AB" gives 65 * 31 + 66 = 2081, and "ab" must give that too.
    std::size_t operator()(std::u16string_view name) const {
        std::size_t hash = 0;
        for (const char16_t c : name) hash = hash * 31 + reg_upcase(c);
        return hash;
    }
};
// With is_transparent here and in NameHash, `positions` can be searched by a string view without
// building a key string first.
struct NameEqual {
    using is_transparent = void;
    bool operator()(std::u16string_view a, std::u16string_view b) const { return reg_names_equal(a, b); }
};

}  // namespace

// One key with its subkeys and values. `children` stays sorted by reg_compare_names without
// duplicates, which the binary search relies on. `values` and `positions` mirror each other:
// values[i] points at the name stored in `positions`, whose number is i. Those pointers survive a
// rehash, as an unordered_map never moves its elements, so names are stored once. Change the two
// together only.
struct MemoryRegistry::Node {
    // A value as the registry keeps it: the type and the raw bytes.
    struct Value {
        std::uint32_t type = REG_TYPE_NONE;
        std::pmr::vector<std::uint8_t> data;

        std::span<const std::uint8_t> bytes() const { return data; }
        RegValue decoded() const { return decode_reg_value(type, data.data(), data.size()); }
    };

    // The memory resource is borrowed and must outlive the node, whose name, value names and data
    // are allocated from it.
    explicit Node(std::pmr::memory_resource* memory, std::u16string_view key_name = {})
        : name(key_name, memory), positions(memory) {}

    std::pmr::u16string name;
    std::vector<std::unique_ptr<Node>> children;  // in the registry's order
    // The values in the order added, each with its name as first spelled (the key of its
    // place in `positions`).
    std::vector<std::pair<const std::pmr::u16string*, Value>> values;
    std::pmr::unordered_map<std::pmr::u16string, std::size_t, NameHash, NameEqual> positions;  // of values, by name
    RegKeyFaults faults;

    // The first subkey not before `child_name` in the registry's order.
    std::vector<std::unique_ptr<Node>>::const_iterator first_not_before(std::u16string_view child_name) const {
        return std::lower_bound(children.begin(), children.end(), child_name,
                                [](const std::unique_ptr<Node>& c, std::u16string_view n) { return reg_compare_names(c->name, n) < 0; });
    }
    Node* child(std::u16string_view child_name) const {
        const auto at = first_not_before(child_name);
        // The search yields the first name not below the wanted one, which may be a different,
        // later name, so equality is still checked.
        return at != children.end() && reg_names_equal((*at)->name, child_name) ? at->get() : nullptr;
    }
    // The subkey of that name, added in its place in the order when missing.
    Node* add_child(std::u16string_view child_name) {
        const auto at = first_not_before(child_name);
        if (at != children.end() && reg_names_equal((*at)->name, child_name)) return at->get();
        // Inserting shifts the indexes of later subkeys, but the nodes themselves stay where they
        // are, so Node pointers held elsewhere remain valid.
        return children.insert(at, std::make_unique<Node>(memory(), child_name))->get();
    }

    std::u16string_view value_name(std::size_t index) const { return *values[index].first; }
    const Value* value(std::u16string_view value_name) const {
        const auto at = positions.find(value_name);
        return at == positions.end() ? nullptr : &values[at->second].second;
    }
    void set_value(std::u16string_view value_name, std::uint32_t type, std::span<const std::uint8_t> bytes) {
        // A new name gets the next free index; a known one keeps its index and first spelling.
        // With two values present, adding "Path" stores it at 2, and a later "PATH" finds 2 again
        // and replaces only type and data.
        const auto [at, added] = positions.try_emplace(std::pmr::u16string(value_name, memory()), values.size());
        if (added) values.emplace_back(&at->first, Value{type, std::pmr::vector<std::uint8_t>(memory())});
        Value& value = values[at->second].second;
        value.type = type;
        // `bytes` must not point into this same value's data, which assign overwrites.
        value.data.assign(bytes.begin(), bytes.end());
    }
    bool remove_value(std::u16string_view value_name) {
        const auto at = positions.find(value_name);
        if (at == positions.end()) return false;
        // Copied out because erasing the map entry below invalidates `at`, while the renumbering
        // still needs the index.
        const std::size_t removed = at->second;
        values.erase(values.begin() + static_cast<std::ptrdiff_t>(removed));
        positions.erase(at);
        // Closes the gap in the numbering: after removing index 1 of four values, positions 2 and
        // 3 become 1 and 2. This visits every remaining value of the key.
        for (auto& [name, position] : positions)
            if (position > removed) --position;
        return true;
    }

private:
    std::pmr::memory_resource* memory() const { return name.get_allocator().resource(); }
};

namespace {

// An open key is a read-only window on a node that it does not own. It sees later changes to the
// node, and must be closed before the node is removed or the registry destroyed.
class MemoryKey : public RegistryKey {
public:
    // `machine32`: the registry, when the key is the machine root seen in the 32-bit view,
    // where a path below it through SOFTWARE is mapped as open_key maps it.
    explicit MemoryKey(const MemoryRegistry::Node* node, const MemoryRegistry* machine32 = nullptr)
        : node_(node), machine32_(machine32) {}

    long enum_key(std::uint32_t index, std::u16string* name) const override {
        // The requested fault is tested before the end of the list, so it can also replace
        // ERR_NO_MORE_ITEMS. With five subkeys and enum_key_from 5, all five are listed and index
        // 5 then fails.
        if (node_->faults.enum_key != 0 && index >= node_->faults.enum_key_from) return node_->faults.enum_key;
        if (index >= node_->children.size()) return ERR_NO_MORE_ITEMS;
        if (name) name->assign(node_->children[index]->name);
        return ERR_SUCCESS;
    }

    long count_subkeys(std::uint32_t* count) const override {
        // Faults do not touch the count: it gives the full number even when enum_key is set to
        // fail part-way.
        if (count) *count = static_cast<std::uint32_t>(node_->children.size());
        return ERR_SUCCESS;
    }

    long enum_value(std::uint32_t index, std::u16string* name, RegValue* value) const override {
        if (node_->faults.enum_value != 0 && index >= node_->faults.enum_value_from) return node_->faults.enum_value;
        if (index >= node_->values.size()) return ERR_NO_MORE_ITEMS;
        if (name) name->assign(node_->value_name(index));
        if (value) *value = node_->values[index].second.decoded();
        return ERR_SUCCESS;
    }

    long query_value(const std::u16string& name, RegValue* value) const override {
        // Comes before the lookup, so a query fault is reported for missing names as well.
        if (node_->faults.query != 0) return node_->faults.query;
        const auto* found = node_->value(name);
        if (!found) return ERR_FILE_NOT_FOUND;
        if (value) *value = found->decoded();
        return ERR_SUCCESS;
    }

    long visit_values(const ValueVisitor& visit) const override {
        const auto& values = node_->values;
        for (std::size_t index = 0; index < values.size(); ++index) {
            if (node_->faults.enum_value != 0 && index >= node_->faults.enum_value_from) return node_->faults.enum_value;
            const MemoryRegistry::Node::Value& value = values[index].second;
            visit(node_->value_name(index), value.type, value.bytes());
        }
        // Covers a fault placed exactly at the end, matching enum_value: with three values and
        // enum_value_from 3, all three are visited and the fault is returned instead of
        // ERR_SUCCESS. A larger enum_value_from is never reached.
        if (node_->faults.enum_value != 0 && node_->values.size() >= node_->faults.enum_value_from)
            return node_->faults.enum_value;
        return ERR_SUCCESS;
    }

    long open_subkey(const std::u16string& path, std::unique_ptr<RegistryKey>* key) const override {
        // Only the root needs this detour. A key opened below it in the 32-bit view already stands
        // on its mapped node, so a plain walk from there stays in that view.
        if (machine32_) return machine32_->open_key(RegRoot::LocalMachine, path, RegView::View32, key);
        if (key) key->reset();
        const MemoryRegistry::Node* node = node_;
        const std::u16string_view rest(path);
        std::size_t start = 0;
        // `<=` lets the last part be handled, after which start is size + 1 and the loop ends. An
        // empty path passes once without moving and opens this same key again.
        while (node && start <= rest.size()) {
            std::size_t end = rest.find(u'\\', start);
            if (end == std::u16string_view::npos) end = rest.size();
            if (end > start) node = node->child(rest.substr(start, end - start));
            start = end + 1;
        }
        if (!node) return ERR_FILE_NOT_FOUND;
        // Only the key finally reached can refuse to open; open faults on keys passed along the
        // way are ignored.
        if (node->faults.open != 0) return node->faults.open;
        if (key) *key = std::make_unique<MemoryKey>(node);
        return ERR_SUCCESS;
    }

private:
    const MemoryRegistry::Node* node_;
    const MemoryRegistry* machine32_;
};

}  // namespace

std::vector<std::u16string> split_key_path(const std::u16string& path) {
    std::vector<std::u16string> parts;
    std::u16string current;
    for (char16_t c : path) {
        if (c == u'\\') {
            if (!current.empty()) parts.push_back(std::move(current));
            // A moved-from string has no defined content, so it is cleared before the next part is
            // collected.
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    // Takes the last part, which has no backslash after it. Empty parts are dropped throughout:
    // "\A\\B\" gives A and B.
    if (!current.empty()) parts.push_back(std::move(current));
    return parts;
}

std::vector<std::u16string> view_key_parts(RegRoot root, const std::u16string& path, RegView view) {
    std::vector<std::u16string> parts = split_key_path(path);
    // In the 32-bit view "SOFTWARE\Vendor" becomes SOFTWARE, WOW6432Node, Vendor, and "SOFTWARE"
    // alone becomes SOFTWARE, WOW6432Node. A path that already names WOW6432Node second is left
    // alone, so it is not inserted twice.
    if (view == RegView::View32 && root == RegRoot::LocalMachine && !parts.empty() &&
        reg_names_equal(parts[0], u"SOFTWARE") && !(parts.size() > 1 && reg_names_equal(parts[1], u"WOW6432Node"))) {
        parts.insert(parts.begin() + 1, u"WOW6432Node");
    }
    return parts;
}

// Both roots allocate from memory_, so it has to be declared before them in the class, to be
// destroyed after them.
MemoryRegistry::MemoryRegistry() : machine_(std::make_unique<Node>(&memory_)), user_(std::make_unique<Node>(&memory_)) {}
// Defined here because destroying the roots needs the complete Node type.
MemoryRegistry::~MemoryRegistry() = default;

// Takes the parts literally, with no view mapping; an empty list gives the root.
MemoryRegistry::Node* MemoryRegistry::find(RegRoot root, const std::vector<std::u16string>& parts) const {
    Node* node = root == RegRoot::LocalMachine ? machine_.get() : user_.get();
    for (const auto& part : parts) {
        node = node->child(part);
        if (!node) return nullptr;
    }
    return node;
}

// Creates every missing key on the way. No view mapping is applied, so a key meant for the 32-bit
// view must be given with WOW6432Node in its path.
MemoryRegistry::Node* MemoryRegistry::make(RegRoot root, std::u16string_view path) {
    Node* node = root == RegRoot::LocalMachine ? machine_.get() : user_.get();
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(u'\\', start);
        if (end == std::u16string_view::npos) end = path.size();
        if (end > start) node = node->add_child(path.substr(start, end - start));
        start = end + 1;
    }
    return node;
}

void MemoryRegistry::add_key(RegRoot root, const std::u16string& path) { make(root, path); }

void MemoryRegistry::set_value(RegRoot root, const std::u16string& path, const std::u16string& name, RegValue value) {
    // Only the type and raw bytes are kept. Readers decode from those, so a RegValue with just
    // text, strings or number filled in would store empty data.
    make(root, path)->set_value(name, value.type, value.bytes);
}

// The key stays current until the next open_key, so a run of values is stored without walking the
// path each time.
void MemoryRegistry::Filler::open_key(RegRoot root, std::u16string_view path) { key_ = registry_->make(root, path); }

void MemoryRegistry::Filler::set_value(std::u16string_view name, std::uint32_t type, std::span<const std::uint8_t> bytes) {
    if (key_) key_->set_value(name, type, bytes);  // nothing before the first key
}

bool MemoryRegistry::remove_key(RegRoot root, const std::u16string& path) {
    std::vector<std::u16string> parts = split_key_path(path);
    if (parts.empty()) return false;  // a root stays
    const std::u16string last = parts.back();
    parts.pop_back();
    Node* parent = find(root, parts);
    if (!parent) return false;
    for (auto it = parent->children.begin(); it != parent->children.end(); ++it) {
        if (reg_names_equal((*it)->name, last)) {
            // Takes the whole subtree with it. The erase invalidates the iterator, hence the
            // immediate return.
            parent->children.erase(it);
            return true;
        }
    }
    return false;
}

bool MemoryRegistry::remove_value(RegRoot root, const std::u16string& path, const std::u16string& name) {
    Node* node = find(root, split_key_path(path));
    return node && node->remove_value(name);
}

void MemoryRegistry::set_faults(RegRoot root, const std::u16string& path, const RegKeyFaults& faults) {
    // Replaces all earlier faults of the key. A missing key is created, and so shows up in its
    // parent's list from then on.
    make(root, path)->faults = faults;
}

long MemoryRegistry::open_key(RegRoot root, const std::u16string& path, RegView view,
                              std::unique_ptr<RegistryKey>* key) const {
    // Cleared first, so that every failure below leaves the caller with a null pointer.
    if (key) key->reset();
    // The parts walked straight from the path (as view_key_parts gives them, without
    // making the list): a scan opens thousands of keys.
    const Node* node = root == RegRoot::LocalMachine ? machine_.get() : user_.get();
    const std::u16string_view rest(path);
    std::size_t start = 0;
    // Counts the parts taken from the path, not the WOW6432Node step inserted below; at 1, `node`
    // is a key directly under the root.
    int index = 0;
    while (node && start <= rest.size()) {
        std::size_t end = rest.find(u'\\', start);
        if (end == std::u16string_view::npos) end = rest.size();
        const std::u16string_view part = rest.substr(start, end - start);
        // Advanced before the empty-part test, as its `continue` would otherwise repeat the same
        // part forever.
        start = end + 1;
        if (part.empty()) continue;
        // The second part decides the mapping: for "SOFTWARE\Vendor" the walk stands on SOFTWARE
        // and steps into WOW6432Node before looking for Vendor. Without a WOW6432Node key the open
        // fails instead of falling back to the 64-bit side.
        if (index == 1 && view == RegView::View32 && root == RegRoot::LocalMachine && !reg_names_equal(part, u"WOW6432Node") &&
            reg_names_equal(node->name, u"SOFTWARE")) {
            node = node->child(u"WOW6432Node");
            if (!node) break;
        }
        node = node->child(part);
        ++index;
    }
    // Handles a path that ends at SOFTWARE, where no second part came to trigger the mapping.
    // Longer paths have index 2 or more here and are not mapped again.
    if (node && index == 1 && view == RegView::View32 && root == RegRoot::LocalMachine && reg_names_equal(node->name, u"SOFTWARE"))
        node = node->child(u"WOW6432Node");
    if (!node) return ERR_FILE_NOT_FOUND;
    if (node->faults.open != 0) return node->faults.open;
    // True only for an empty path in the 32-bit view. That key has not passed SOFTWARE yet, so it
    // keeps the registry to map the paths opened from it later.
    const bool machine32 = root == RegRoot::LocalMachine && view == RegView::View32 && node == machine_.get();
    if (key) *key = std::make_unique<MemoryKey>(node, machine32 ? this : nullptr);
    return ERR_SUCCESS;
}

}  // namespace keelgate::platform
