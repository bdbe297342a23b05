#pragma once
// A registry held in memory: the Linux stand-in's registry (filled from a `reg export`
// file) and the registry of unit tests, which can also make single keys fail.
// Standard C++ only.
//
// It behaves like the Windows registry where the program can see it: key and value
// names match without regard to letter case; subkeys enumerate in the registry's
// sorted order (upper-cased names), values in the order they were added; the 32-bit
// view of HKEY_LOCAL_MACHINE\SOFTWARE is the key SOFTWARE\WOW6432Node, the 64-bit and
// default views see SOFTWARE itself. Open keys read the tree live: the registry must
// outlive them, and it is not to be changed while another thread reads it.

#include "platform/platform.h"
#include "platform/reg_value.h"

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace keelgate::platform {

// Failures a key can be made to give. 0 means no failure.
struct RegKeyFaults {
    long open = 0;                     // open_key of this very key fails with it
    long enum_key = 0;                 // enum_key fails with it ...
    std::uint32_t enum_key_from = 0;   // ... from this index on
    long enum_value = 0;               // enum_value fails with it ...
    std::uint32_t enum_value_from = 0; // ... from this index on
    long query = 0;                    // every query_value fails with it
};

class MemoryRegistry : public Registry {
public:
    MemoryRegistry();
    ~MemoryRegistry() override;
    MemoryRegistry(const MemoryRegistry&) = delete;
    MemoryRegistry& operator=(const MemoryRegistry&) = delete;

    // Paths are below the root, parts separated by backslashes, as stored (no view
    // mapping): the 32-bit machine entries are written under SOFTWARE\WOW6432Node.
    // Creates the key and the missing keys above it.
    void add_key(RegRoot root, const std::u16string& path);
    // Sets a value, creating the key when missing. A value of the same name (any letter
    // case) is replaced in its place, keeping its first spelling. Like the registry, this
    // keeps the type and the raw bytes; reads decode them (decode_reg_value).
    void set_value(RegRoot root, const std::u16string& path, const std::u16string& name, RegValue value);
    struct Node;
    // Fills the registry the way a `reg export` file lists it: a key, then its values.
    class Filler {
    public:
        explicit Filler(MemoryRegistry* registry) : registry_(registry) {}

        // Makes the key (with the missing keys above it) and sends the next values there.
        void open_key(RegRoot root, std::u16string_view path);
        // Sets a value of the open key from its type and raw bytes (copied), as
        // MemoryRegistry::set_value does.
        void set_value(std::u16string_view name, std::uint32_t type, std::span<const std::uint8_t> bytes);

    private:
        MemoryRegistry* registry_;
        Node* key_ = nullptr;  // the open key
    };
    // Removes a key with everything below it (keys opened on them are no longer to be
    // used); false when there was none.
    bool remove_key(RegRoot root, const std::u16string& path);
    // Removes one value; false when there was none.
    bool remove_value(RegRoot root, const std::u16string& path, const std::u16string& name);
    // Makes a key fail as told (creating the key when missing).
    void set_faults(RegRoot root, const std::u16string& path, const RegKeyFaults& faults);

    long open_key(RegRoot root, const std::u16string& path, RegView view,
                  std::unique_ptr<RegistryKey>* key) const override;

private:
    Node* find(RegRoot root, const std::vector<std::u16string>& parts) const;
    Node* make(RegRoot root, std::u16string_view path);

    // The names and data of every key and value: given back all at once with the registry
    // (a replaced value's old data and a removed key's names stay until then).
    std::pmr::monotonic_buffer_resource memory_;
    std::unique_ptr<Node> machine_;
    std::unique_ptr<Node> user_;
};

// The parts of a key path: split at backslashes, empty parts dropped.
std::vector<std::u16string> split_key_path(const std::u16string& path);

// The parts of a path as a view sees them in the store: the 32-bit view of
// HKEY_LOCAL_MACHINE\SOFTWARE\... becomes SOFTWARE\WOW6432Node\...
std::vector<std::u16string> view_key_parts(RegRoot root, const std::u16string& path, RegView view);

}  // namespace keelgate::platform
