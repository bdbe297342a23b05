#include "platform/posix/memory_registry.h"

#include <algorithm>
#include <unordered_map>

namespace keelgate::platform {

namespace {

// Names kept upper-cased as the registry compares them, the key of a big key's value index.
std::u16string upper_name(std::u16string_view name) {
    std::u16string out(name);
    for (auto& c : out) c = reg_upcase(c);
    return out;
}

// From this many values on, a key keeps an index of its value names.
constexpr std::size_t kIndexedValues = 16;

}  // namespace

struct MemoryRegistry::Node {
    std::u16string name;
    std::vector<std::unique_ptr<Node>> children;  // kept sorted the registry's way
    std::vector<std::pair<std::u16string, RegValue>> values;  // in the order added
    // Upper-cased value name -> position in values; only for keys with many values.
    std::unique_ptr<std::unordered_map<std::u16string, std::size_t>> value_index;
    RegKeyFaults faults;

    // Children are sorted by reg_compare_names, so a look-up is a binary search.
    Node* child(std::u16string_view child_name) const {
        const auto at = std::lower_bound(children.begin(), children.end(), child_name,
                                         [](const std::unique_ptr<Node>& c, std::u16string_view n) {
                                             return reg_compare_names(c->name, n) < 0;
                                         });
        return at != children.end() && reg_names_equal((*at)->name, child_name) ? at->get() : nullptr;
    }
    Node* add_child(std::u16string_view child_name) {
        // A `reg export` file lists subkeys in the registry's order: a new last child is
        // appended without a search.
        if (!children.empty() && reg_compare_names(children.back()->name, child_name) < 0) {
            children.push_back(std::make_unique<Node>());
            children.back()->name = child_name;
            return children.back().get();
        }
        const auto at = std::lower_bound(children.begin(), children.end(), child_name,
                                         [](const std::unique_ptr<Node>& c, std::u16string_view n) {
                                             return reg_compare_names(c->name, n) < 0;
                                         });
        if (at != children.end() && reg_names_equal((*at)->name, child_name)) return at->get();
        auto node = std::make_unique<Node>();
        node->name = child_name;
        Node* raw = node.get();
        children.insert(at, std::move(node));
        return raw;
    }
    std::size_t value_position(std::u16string_view value_name) const {
        if (value_index) {
            const auto found = value_index->find(upper_name(value_name));
            return found == value_index->end() ? values.size() : found->second;
        }
        for (std::size_t i = 0; i < values.size(); ++i)
            if (reg_names_equal(values[i].first, value_name)) return i;
        return values.size();
    }
    const std::pair<std::u16string, RegValue>* value(std::u16string_view value_name) const {
        const std::size_t at = value_position(value_name);
        return at < values.size() ? &values[at] : nullptr;
    }
    void set_value(std::u16string_view value_name, RegValue value) {
        const std::size_t at = value_position(value_name);
        if (at < values.size()) {
            values[at].second = std::move(value);
            return;
        }
        values.emplace_back(std::u16string(value_name), std::move(value));
        if (value_index) {
            value_index->emplace(upper_name(value_name), values.size() - 1);
        } else if (values.size() >= kIndexedValues) {
            reindex_values();
        }
    }
    void reindex_values() {
        if (values.size() < kIndexedValues) {
            value_index.reset();
            return;
        }
        value_index = std::make_unique<std::unordered_map<std::u16string, std::size_t>>();
        value_index->reserve(values.size());
        for (std::size_t i = 0; i < values.size(); ++i) value_index->emplace(upper_name(values[i].first), i);
    }
};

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
        if (name) *name = node_->children[index]->name;
        return ERR_SUCCESS;
    }

    long enum_value(std::uint32_t index, std::u16string* name, RegValue* value) const override {
        if (node_->faults.enum_value != 0 && index >= node_->faults.enum_value_from) return node_->faults.enum_value;
        if (index >= node_->values.size()) return ERR_NO_MORE_ITEMS;
        if (name) *name = node_->values[index].first;
        if (value) *value = node_->values[index].second;
        return ERR_SUCCESS;
    }

    long query_value(const std::u16string& name, RegValue* value) const override {
        if (node_->faults.query != 0) return node_->faults.query;
        const auto* found = node_->value(name);
        if (!found) return ERR_FILE_NOT_FOUND;
        if (value) *value = found->second;
        return ERR_SUCCESS;
    }

    long visit_values(const std::function<void(std::u16string_view, const RegValue&)>& visit) const override {
        const auto& values = node_->values;
        for (std::size_t index = 0; index < values.size(); ++index) {
            if (node_->faults.enum_value != 0 && index >= node_->faults.enum_value_from) return node_->faults.enum_value;
            if (index + 1 < values.size()) {
                // The next name and text are read from memory while this value is handled.
                __builtin_prefetch(values[index + 1].first.data());
                __builtin_prefetch(values[index + 1].second.text.data());
            }
            visit(values[index].first, values[index].second);
        }
        if (node_->faults.enum_value != 0 && node_->values.size() >= node_->faults.enum_value_from)
            return node_->faults.enum_value;
        return ERR_SUCCESS;
    }

    long open_subkey(const std::u16string& path, std::unique_ptr<RegistryKey>* key) const override {
        if (machine32_) return machine32_->open_key(RegRoot::LocalMachine, path, RegView::View32, key);
        if (key) key->reset();
        const MemoryRegistry::Node* node = node_;
        const std::u16string_view rest(path);
        std::size_t start = 0;
        while (node && start <= rest.size()) {
            std::size_t end = rest.find(u'\\', start);
            if (end == std::u16string_view::npos) end = rest.size();
            if (end > start) node = node->child(rest.substr(start, end - start));
            start = end + 1;
        }
        if (!node) return ERR_FILE_NOT_FOUND;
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

MemoryRegistry::MemoryRegistry() : machine_(std::make_unique<Node>()), user_(std::make_unique<Node>()) {}
MemoryRegistry::~MemoryRegistry() = default;

MemoryRegistry::Node* MemoryRegistry::find(RegRoot root, const std::vector<std::u16string>& parts) const {
    Node* node = root == RegRoot::LocalMachine ? machine_.get() : user_.get();
    for (const auto& part : parts) {
        node = node->child(part);
        if (!node) return nullptr;
    }
    return node;
}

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
    make(root, path)->set_value(name, std::move(value));
}

MemoryRegistry::Node* MemoryRegistry::make_key(RegRoot root, std::u16string_view path) { return make(root, path); }

void MemoryRegistry::set_value(Node* key, std::u16string_view name, RegValue value) {
    key->set_value(name, std::move(value));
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
            parent->children.erase(it);
            return true;
        }
    }
    return false;
}

bool MemoryRegistry::remove_value(RegRoot root, const std::u16string& path, const std::u16string& name) {
    Node* node = find(root, split_key_path(path));
    if (!node) return false;
    for (auto it = node->values.begin(); it != node->values.end(); ++it) {
        if (reg_names_equal(it->first, name)) {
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
    const Node* node = root == RegRoot::LocalMachine ? machine_.get() : user_.get();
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
    const bool machine32 = root == RegRoot::LocalMachine && view == RegView::View32 && node == machine_.get();
    if (key) *key = std::make_unique<MemoryKey>(node, machine32 ? this : nullptr);
    return ERR_SUCCESS;
}

}  // namespace keelgate::platform
