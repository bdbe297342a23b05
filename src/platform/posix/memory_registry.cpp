#include "platform/posix/memory_registry.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>

namespace keelgate::platform {

namespace {

// From this many subkeys or values on, a key keeps an index of their names.
constexpr std::size_t kIndexedNames = 16;

// A hash of a name that ignores letter case the way reg_names_equal does.
std::uint32_t name_hash(std::u16string_view name) {
    std::uint32_t h = 2166136261u;
    for (const char16_t c : name) {
        h ^= reg_upcase(c);
        h *= 16777619u;
    }
    // Spread the last letters over the low bits, which pick the slot.
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    return h;
}

// Positions in a list of names, found by name (open addressing, linear probing). The
// list itself keeps the names: `name_at(position)` reads one.
class NameIndex {
public:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    bool empty() const { return slots_.empty(); }
    void clear() {
        slots_.clear();
        used_ = 0;
    }

    template <class NameAt>
    std::uint32_t find(std::u16string_view name, std::uint32_t hash, const NameAt& name_at) const {
        if (slots_.empty()) return kNone;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.position == kNone) return kNone;
            if (slot.hash == hash && reg_names_equal(name_at(slot.position), name)) return slot.position;
        }
    }

    // Adds a position whose name is not in the index yet.
    void insert(std::uint32_t hash, std::uint32_t position) {
        if ((used_ + 1) * 2 > slots_.size()) grow();
        place(Slot{position, hash});
        ++used_;
    }

private:
    struct Slot {
        std::uint32_t position = kNone;
        std::uint32_t hash = 0;
    };

    void place(Slot slot) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = slot.hash & mask;
        while (slots_[i].position != kNone) i = (i + 1) & mask;
        slots_[i] = slot;
    }

    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        for (const Slot& slot : old)
            if (slot.position != kNone) place(slot);
    }

    std::vector<Slot> slots_;  // a power of two in size, at most half used
    std::size_t used_ = 0;
};

}  // namespace

// Where the registry keeps its keys, their names and the names and data of their values:
// chunks filled one after another that never move, so that what is added together (a key
// and its values, as a file lists them) lies together. Nothing is given back before the
// registry goes: the old data of a replaced value and a removed key stay where they were.
class MemoryRegistry::Store {
public:
    Store() = default;
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    std::u16string_view keep(std::u16string_view text) {
        if (text.empty()) return {};
        auto* at = static_cast<char16_t*>(take(text.size() * sizeof(char16_t), alignof(char16_t)));
        std::copy(text.begin(), text.end(), at);
        return {at, text.size()};
    }

    std::span<const std::uint8_t> keep(std::span<const std::uint8_t> bytes) {
        if (bytes.empty()) return {};
        // Kept at an even address, so that text can be read from it as UTF-16 units.
        auto* at = static_cast<std::uint8_t*>(take(bytes.size(), alignof(char16_t)));
        std::memcpy(at, bytes.data(), bytes.size());
        return {at, bytes.size()};
    }

    Node* new_node(std::u16string_view name);

private:
    static constexpr std::size_t kFirstChunk = 4 * 1024;
    static constexpr std::size_t kLastChunk = 256 * 1024;

    // Room for `size` bytes aligned to `align`.
    void* take(std::size_t size, std::size_t align) {
        std::size_t pad = (align - reinterpret_cast<std::uintptr_t>(next_) % align) % align;
        if (pad + size > left_) {
            if (size > kLastChunk / 4) {
                // A large piece gets a chunk of its own; the current chunk goes on being filled.
                chunks_.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(size));
                return chunks_.back().get();
            }
            chunk_size_ = chunk_size_ == 0 ? kFirstChunk : std::min(chunk_size_ * 2, kLastChunk);
            chunks_.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(chunk_size_));
            next_ = chunks_.back().get();
            left_ = chunk_size_;
            pad = 0;
        }
        void* at = next_ + pad;
        next_ += pad + size;
        left_ -= pad + size;
        return at;
    }

    std::vector<std::unique_ptr<std::uint8_t[]>> chunks_;
    std::uint8_t* next_ = nullptr;
    std::size_t left_ = 0;
    std::size_t chunk_size_ = 0;
    std::vector<Node*> nodes_;  // every key made, to be destroyed with the store
};

struct MemoryRegistry::Node {
    // A value as the registry keeps it: the name as first spelled, the type, the raw bytes,
    // the name and the bytes in the store.
    struct Value {
        const char16_t* name_units = nullptr;
        std::uint32_t name_size = 0;
        std::uint32_t type = REG_TYPE_NONE;
        const std::uint8_t* data = nullptr;
        std::size_t size = 0;

        std::u16string_view name() const { return {name_units, name_size}; }
        std::span<const std::uint8_t> bytes() const { return {data, size}; }
        RegValue decoded() const { return decode_reg_value(type, data, size); }
    };

    std::u16string_view name;  // in the store
    std::vector<Node*> children;  // in the registry's order, unless `unsorted`
    std::vector<Value> values;  // in the order added
    NameIndex child_index;  // only for keys with many subkeys
    NameIndex value_index;  // only for keys with many values
    bool unsorted = false;  // a Filler added subkeys out of order and has not finished yet
    RegKeyFaults faults;

    std::uint32_t child_position(std::u16string_view child_name) const {
        if (!child_index.empty()) {
            return child_index.find(child_name, name_hash(child_name),
                                    [this](std::uint32_t at) { return children[at]->name; });
        }
        if (unsorted) {
            for (std::size_t i = 0; i < children.size(); ++i)
                if (reg_names_equal(children[i]->name, child_name)) return static_cast<std::uint32_t>(i);
            return NameIndex::kNone;
        }
        // Sorted by reg_compare_names: a binary search.
        const auto at = std::lower_bound(children.begin(), children.end(), child_name,
                                         [](const Node* c, std::u16string_view n) {
                                             return reg_compare_names(c->name, n) < 0;
                                         });
        return at != children.end() && reg_names_equal((*at)->name, child_name)
                   ? static_cast<std::uint32_t>(at - children.begin())
                   : NameIndex::kNone;
    }
    Node* child(std::u16string_view child_name) const {
        const std::uint32_t at = child_position(child_name);
        return at == NameIndex::kNone ? nullptr : children[at];
    }
    // The child of that name, added in its place in the order when missing.
    Node* add_child(Store& store, std::u16string_view child_name) {
        if (Node* found = child(child_name)) return found;
        // A new last child (the usual case) is appended without a search.
        if (children.empty() || reg_compare_names(children.back()->name, child_name) < 0)
            return append_child(store, child_name);
        const auto at = std::lower_bound(children.begin(), children.end(), child_name,
                                         [](const Node* c, std::u16string_view n) {
                                             return reg_compare_names(c->name, n) < 0;
                                         });
        Node* node = store.new_node(child_name);
        children.insert(at, node);
        reindex_children();
        return node;
    }
    // A child not there yet, added at the end of the list; `unsorted` is set when that
    // breaks the order.
    Node* append_child(Store& store, std::u16string_view child_name) {
        if (!children.empty() && reg_compare_names(children.back()->name, child_name) > 0) unsorted = true;
        children.push_back(store.new_node(child_name));
        if (!child_index.empty()) {
            child_index.insert(name_hash(child_name), static_cast<std::uint32_t>(children.size() - 1));
        } else if (children.size() >= kIndexedNames) {
            reindex_children();
        }
        return children.back();
    }
    void sort_children() {
        std::sort(children.begin(), children.end(),
                  [](const Node* a, const Node* b) { return reg_compare_names(a->name, b->name) < 0; });
        unsorted = false;
        reindex_children();
    }
    void reindex_children() {
        child_index.clear();
        if (children.size() < kIndexedNames) return;
        for (std::size_t i = 0; i < children.size(); ++i)
            child_index.insert(name_hash(children[i]->name), static_cast<std::uint32_t>(i));
    }

    std::size_t value_position(std::u16string_view value_name) const {
        if (!value_index.empty()) {
            const std::uint32_t at = value_index.find(value_name, name_hash(value_name),
                                                      [this](std::uint32_t i) { return values[i].name(); });
            return at == NameIndex::kNone ? values.size() : at;
        }
        for (std::size_t i = 0; i < values.size(); ++i)
            if (reg_names_equal(values[i].name(), value_name)) return i;
        return values.size();
    }
    const Value* value(std::u16string_view value_name) const {
        const std::size_t at = value_position(value_name);
        return at < values.size() ? &values[at] : nullptr;
    }
    // The bytes are copied into the store; a value replaced keeps its place and its name.
    void set_value(Store& store, std::u16string_view value_name, std::uint32_t type, std::span<const std::uint8_t> bytes) {
        const std::size_t at = value_position(value_name);
        if (at < values.size()) {
            const std::span<const std::uint8_t> kept = store.keep(bytes);
            values[at].type = type;
            values[at].data = kept.data();
            values[at].size = kept.size();
            return;
        }
        const std::u16string_view kept_name = store.keep(value_name);
        const std::span<const std::uint8_t> kept = store.keep(bytes);
        values.push_back(Value{kept_name.data(), static_cast<std::uint32_t>(kept_name.size()), type, kept.data(), kept.size()});
        if (!value_index.empty()) {
            value_index.insert(name_hash(value_name), static_cast<std::uint32_t>(values.size() - 1));
        } else if (values.size() >= kIndexedNames) {
            reindex_values();
        }
    }
    void reindex_values() {
        value_index.clear();
        if (values.size() < kIndexedNames) return;
        for (std::size_t i = 0; i < values.size(); ++i)
            value_index.insert(name_hash(values[i].name()), static_cast<std::uint32_t>(i));
    }
};

MemoryRegistry::Store::~Store() {
    for (Node* node : nodes_) node->~Node();
}

MemoryRegistry::Node* MemoryRegistry::Store::new_node(std::u16string_view name) {
    const std::u16string_view kept = keep(name);
    // Room in the list first: no node is left undestroyed when that fails.
    if (nodes_.size() == nodes_.capacity()) nodes_.reserve(2 * nodes_.size() + 16);
    Node* node = new (take(sizeof(Node), alignof(Node))) Node();
    node->name = kept;
    nodes_.push_back(node);
    return node;
}

namespace {

class MemoryKey : public RegistryKey {
public:
    // `machine32`: the registry, when the key is the machine root seen in the 32-bit view,
    // where a path below it through SOFTWARE is mapped as open_key maps it.
    explicit MemoryKey(const MemoryRegistry::Node* node, const MemoryRegistry* machine32 = nullptr)
        : node_(node), machine32_(machine32) {}

    long enum_key(std::uint32_t index, std::u16string* name) const override {
        if (node_->faults.enum_key != 0 && index >= node_->faults.enum_key_from) return node_->faults.enum_key;
        if (index >= node_->children.size()) return ERR_NO_MORE_ITEMS;
        const auto& children = node_->children;
        if (name) name->assign(children[index]->name);
        listed_.store(index, std::memory_order_relaxed);
        // Subkeys are mostly listed one after another, each then opened and read: the keys
        // next in line are fetched from memory meanwhile, the one after next itself and the
        // next one's values.
        if (index + 2 < children.size()) __builtin_prefetch(children[index + 2]);
        if (index + 1 < children.size()) {
            const MemoryRegistry::Node* next = children[index + 1];
            __builtin_prefetch(next->values.data());
            if (!next->values.empty()) __builtin_prefetch(next->values.front().name_units);
        }
        return ERR_SUCCESS;
    }

    long count_subkeys(std::uint32_t* count) const override {
        if (count) *count = static_cast<std::uint32_t>(node_->children.size());
        return ERR_SUCCESS;
    }

    long enum_value(std::uint32_t index, std::u16string* name, RegValue* value) const override {
        if (node_->faults.enum_value != 0 && index >= node_->faults.enum_value_from) return node_->faults.enum_value;
        if (index >= node_->values.size()) return ERR_NO_MORE_ITEMS;
        if (name) name->assign(node_->values[index].name());
        if (value) *value = node_->values[index].decoded();
        return ERR_SUCCESS;
    }

    long query_value(const std::u16string& name, RegValue* value) const override {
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
            const MemoryRegistry::Node::Value& value = values[index];
            visit(value.name(), value.type, value.bytes());
        }
        if (node_->faults.enum_value != 0 && node_->values.size() >= node_->faults.enum_value_from)
            return node_->faults.enum_value;
        return ERR_SUCCESS;
    }

    long open_subkey(const std::u16string& path, std::unique_ptr<RegistryKey>* key) const override {
        if (machine32_) return machine32_->open_key(RegRoot::LocalMachine, path, RegView::View32, key);
        if (key) key->reset();
        const MemoryRegistry::Node* node = nullptr;
        // A key walking its subkeys opens each one by the name it was just given: that
        // subkey, spelled the very same, needs no search.
        const std::uint32_t listed = listed_.load(std::memory_order_relaxed);
        if (listed < node_->children.size() && node_->children[listed]->name == path) {
            node = node_->children[listed];
        } else {
            node = node_;
            const std::u16string_view rest(path);
            std::size_t start = 0;
            while (node && start <= rest.size()) {
                std::size_t end = rest.find(u'\\', start);
                if (end == std::u16string_view::npos) end = rest.size();
                if (end > start) node = node->child(rest.substr(start, end - start));
                start = end + 1;
            }
        }
        if (!node) return ERR_FILE_NOT_FOUND;
        if (node->faults.open != 0) return node->faults.open;
        if (key) *key = std::make_unique<MemoryKey>(node);
        return ERR_SUCCESS;
    }

private:
    const MemoryRegistry::Node* node_;
    const MemoryRegistry* machine32_;
    mutable std::atomic<std::uint32_t> listed_{UINT32_MAX};  // the subkey enum_key gave last
};

}  // namespace

std::vector<std::u16string> split_key_path(const std::u16string& path) {
    std::vector<std::u16string> parts;
    std::u16string current;
    for (char16_t c : path) {
        if (c == u'\\') {
            if (!current.empty()) parts.push_back(std::move(current));
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) parts.push_back(std::move(current));
    return parts;
}

std::vector<std::u16string> view_key_parts(RegRoot root, const std::u16string& path, RegView view) {
    std::vector<std::u16string> parts = split_key_path(path);
    if (view == RegView::View32 && root == RegRoot::LocalMachine && !parts.empty() &&
        reg_names_equal(parts[0], u"SOFTWARE") && !(parts.size() > 1 && reg_names_equal(parts[1], u"WOW6432Node"))) {
        parts.insert(parts.begin() + 1, u"WOW6432Node");
    }
    return parts;
}

MemoryRegistry::MemoryRegistry()
    : store_(std::make_unique<Store>()), machine_(store_->new_node({})), user_(store_->new_node({})) {}
MemoryRegistry::~MemoryRegistry() = default;

MemoryRegistry::Node* MemoryRegistry::find(RegRoot root, const std::vector<std::u16string>& parts) const {
    Node* node = root == RegRoot::LocalMachine ? machine_ : user_;
    for (const auto& part : parts) {
        node = node->child(part);
        if (!node) return nullptr;
    }
    return node;
}

MemoryRegistry::Node* MemoryRegistry::make(RegRoot root, std::u16string_view path) {
    Node* node = root == RegRoot::LocalMachine ? machine_ : user_;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(u'\\', start);
        if (end == std::u16string_view::npos) end = path.size();
        if (end > start) node = node->add_child(*store_, path.substr(start, end - start));
        start = end + 1;
    }
    return node;
}

void MemoryRegistry::add_key(RegRoot root, const std::u16string& path) { make(root, path); }

void MemoryRegistry::set_value(RegRoot root, const std::u16string& path, const std::u16string& name, RegValue value) {
    make(root, path)->set_value(*store_, name, value.type, value.bytes);
}

MemoryRegistry::Filler::Filler(MemoryRegistry* registry) : registry_(registry) {}

MemoryRegistry::Filler::~Filler() { finish(); }

void MemoryRegistry::Filler::open_key(RegRoot root, std::u16string_view path) {
    if (chain_.empty() || root != root_) {
        root_ = root;
        chain_.assign(1, root == RegRoot::LocalMachine ? registry_->machine_ : registry_->user_);
    }
    // chain_[depth] is the key of the next part while the path runs along the last one.
    std::size_t depth = 1;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(u'\\', start);
        if (end == std::u16string_view::npos) end = path.size();
        if (end > start) {
            const std::u16string_view part = path.substr(start, end - start);
            if (depth < chain_.size() && reg_names_equal(chain_[depth]->name, part)) {
                ++depth;
            } else {
                chain_.resize(depth);
                Node* parent = chain_.back();
                const bool was_unsorted = parent->unsorted;
                Node* node = parent->child(part);
                if (!node) {
                    node = parent->append_child(*registry_->store_, part);
                    if (parent->unsorted && !was_unsorted) unsorted_.push_back(parent);
                }
                chain_.push_back(node);
                ++depth;
            }
        }
        start = end + 1;
    }
    chain_.resize(depth);
}

void MemoryRegistry::Filler::set_value(std::u16string_view name, std::uint32_t type, std::span<const std::uint8_t> bytes) {
    if (chain_.empty()) return;  // no key opened yet
    chain_.back()->set_value(*registry_->store_, name, type, bytes);
}

void MemoryRegistry::Filler::finish() {
    if (unsorted_.empty()) return;
    for (Node* node : unsorted_) node->sort_children();
    unsorted_.clear();
    // The keys lie in the store in the file's order, and a walk in the registry's order
    // would jump about in it.
    chain_.clear();
    registry_->lay_out_in_order();
}

void MemoryRegistry::lay_out_in_order() {
    auto store = std::make_unique<Store>();
    // A key with its values; its subkeys are added after it.
    const auto copy = [&store](const Node& from) {
        Node* to = store->new_node(from.name);
        to->faults = from.faults;
        to->values.reserve(from.values.size());
        for (const Node::Value& value : from.values) {
            const std::u16string_view name = store->keep(value.name());
            const std::span<const std::uint8_t> bytes = store->keep(value.bytes());
            to->values.push_back(Node::Value{name.data(), static_cast<std::uint32_t>(name.size()), value.type,
                                             bytes.data(), bytes.size()});
        }
        to->value_index = from.value_index;  // the same names at the same positions
        to->children.reserve(from.children.size());
        to->child_index = from.child_index;
        return to;
    };
    struct Step {
        const Node* from;
        Node* to;
        std::size_t next;  // the subkey of `from` to copy next
    };
    std::vector<Step> path;  // from a root down to the key being copied: no recursion
    for (Node** root : {&machine_, &user_}) {
        Node* const copied = copy(**root);
        path.push_back(Step{*root, copied, 0});
        while (!path.empty()) {
            Step& step = path.back();
            if (step.next == step.from->children.size()) {
                path.pop_back();
                continue;
            }
            const Node* from = step.from->children[step.next++];
            Node* to = copy(*from);
            step.to->children.push_back(to);
            path.push_back(Step{from, to, 0});
        }
        *root = copied;
    }
    store_ = std::move(store);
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
            // Out of the tree; the store keeps the keys until the registry goes.
            parent->children.erase(it);
            parent->reindex_children();
            return true;
        }
    }
    return false;
}

bool MemoryRegistry::remove_value(RegRoot root, const std::u16string& path, const std::u16string& name) {
    Node* node = find(root, split_key_path(path));
    if (!node) return false;
    for (auto it = node->values.begin(); it != node->values.end(); ++it) {
        if (reg_names_equal(it->name(), name)) {
            node->values.erase(it);
            node->reindex_values();
            return true;
        }
    }
    return false;
}

void MemoryRegistry::set_faults(RegRoot root, const std::u16string& path, const RegKeyFaults& faults) {
    make(root, path)->faults = faults;
}

long MemoryRegistry::open_key(RegRoot root, const std::u16string& path, RegView view,
                              std::unique_ptr<RegistryKey>* key) const {
    if (key) key->reset();
    // The parts walked straight from the path (as view_key_parts gives them, without
    // making the list): a scan opens thousands of keys.
    const Node* node = root == RegRoot::LocalMachine ? machine_ : user_;
    const std::u16string_view rest(path);
    std::size_t start = 0;
    int index = 0;
    while (node && start <= rest.size()) {
        std::size_t end = rest.find(u'\\', start);
        if (end == std::u16string_view::npos) end = rest.size();
        const std::u16string_view part = rest.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        if (index == 1 && view == RegView::View32 && root == RegRoot::LocalMachine && !reg_names_equal(part, u"WOW6432Node") &&
            reg_names_equal(node->name, u"SOFTWARE")) {
            node = node->child(u"WOW6432Node");
            if (!node) break;
        }
        node = node->child(part);
        ++index;
    }
    if (node && index == 1 && view == RegView::View32 && root == RegRoot::LocalMachine && reg_names_equal(node->name, u"SOFTWARE"))
        node = node->child(u"WOW6432Node");
    if (!node) return ERR_FILE_NOT_FOUND;
    if (node->faults.open != 0) return node->faults.open;
    const bool machine32 = root == RegRoot::LocalMachine && view == RegView::View32 && node == machine_;
    if (key) *key = std::make_unique<MemoryKey>(node, machine32 ? this : nullptr);
    return ERR_SUCCESS;
}

}  // namespace keelgate::platform
