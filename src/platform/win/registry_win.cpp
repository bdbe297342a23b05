// The registry of Windows, read only: RegOpenKeyExW, RegEnumKeyExW, RegEnumValueW,
// RegQueryValueExW, RegCloseKey.

#include "platform/platform.h"
#include "platform/reg_value.h"
#include "platform/win/win32.h"

#include <algorithm>
#include <vector>

namespace keelgate::platform {

namespace {

// Names are at most 16383 characters (values) or 255 (keys); the buffers never grow past this.
constexpr DWORD kMaxNameChars = 32768;
// The first buffer of a value query; larger data takes the ERROR_MORE_DATA road.
constexpr DWORD kFirstQueryBytes = 256;

class WinKey : public RegistryKey {
public:
    // `access`: what the key was opened with (KEY_READ and the view's flag); its subkeys are
    // opened with the same.
    WinKey(HKEY key, REGSAM access) : key_(key), access_(access) {}
    ~WinKey() override { RegCloseKey(key_); }
    WinKey(const WinKey&) = delete;
    WinKey& operator=(const WinKey&) = delete;

    long enum_key(std::uint32_t index, std::u16string* name) const override {
        DWORD max_name = 0;
        if (RegQueryInfoKeyW(key_, nullptr, nullptr, nullptr, nullptr, &max_name, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr) != ERROR_SUCCESS) {
            max_name = 255;
        }
        std::vector<wchar_t> buffer(std::max<DWORD>(max_name, 1) + 1);
        for (;;) {
            DWORD length = static_cast<DWORD>(buffer.size());
            const LONG rc = RegEnumKeyExW(key_, index, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr);
            if (rc == ERROR_MORE_DATA && buffer.size() < kMaxNameChars) {
                buffer.resize(std::min<std::size_t>(buffer.size() * 2, kMaxNameChars));
                continue;
            }
            if (rc != ERROR_SUCCESS) return rc;
            if (name) name->assign(reinterpret_cast<const char16_t*>(buffer.data()), length);
            return ERROR_SUCCESS;
        }
    }

    long count_subkeys(std::uint32_t* count) const override {
        DWORD subkeys = 0;
        const LONG rc = RegQueryInfoKeyW(key_, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr);
        if (rc != ERROR_SUCCESS) return rc;
        if (count) *count = subkeys;
        return ERROR_SUCCESS;
    }

    long enum_value(std::uint32_t index, std::u16string* name, RegValue* value) const override {
        Buffers buffers = value_buffers();
        DWORD name_length = 0;
        DWORD type = REG_NONE;
        DWORD data_size = 0;
        const LONG rc = read_value(index, &buffers, &name_length, &type, &data_size);
        if (rc != ERROR_SUCCESS) return rc;
        if (name) name->assign(reinterpret_cast<const char16_t*>(buffers.name.data()), name_length);
        if (value) *value = decode_reg_value(type, buffers.data.data(), data_size);
        return ERROR_SUCCESS;
    }

    long visit_values(const ValueVisitor& visit) const override {
        // The key is asked for its sizes once; the buffers serve every value.
        Buffers buffers = value_buffers();
        for (DWORD index = 0;; ++index) {
            DWORD name_length = 0;
            DWORD type = REG_NONE;
            DWORD data_size = 0;
            const LONG rc = read_value(index, &buffers, &name_length, &type, &data_size);
            if (rc == ERROR_NO_MORE_ITEMS) return ERROR_SUCCESS;
            if (rc != ERROR_SUCCESS) return rc;
            visit(std::u16string_view(reinterpret_cast<const char16_t*>(buffers.name.data()), name_length), type,
                  std::span<const std::uint8_t>(buffers.data.data(), data_size));
        }
    }

    long query_value(const std::u16string& name, RegValue* value) const override {
        std::vector<BYTE> data(kFirstQueryBytes);
        for (;;) {
            DWORD size = static_cast<DWORD>(data.size());
            DWORD type = REG_NONE;
            const LONG rc = RegQueryValueExW(key_, wide(name), nullptr, &type, data.data(), &size);
            if (rc == ERROR_MORE_DATA) {
                // size holds what the data needs now; it may still grow before the next call.
                data.resize(std::max<std::size_t>(size, data.size() * 2));
                continue;
            }
            if (rc != ERROR_SUCCESS) return rc;
            if (value) *value = decode_reg_value(type, data.data(), size);
            return ERROR_SUCCESS;
        }
    }

    long open_subkey(const std::u16string& path, std::unique_ptr<RegistryKey>* key) const override {
        if (key) key->reset();
        HKEY handle = nullptr;
        const LONG rc = RegOpenKeyExW(key_, wide(path), 0, access_, &handle);
        if (rc != ERROR_SUCCESS) return rc;
        if (key) {
            *key = std::make_unique<WinKey>(handle, access_);
        } else {
            RegCloseKey(handle);
        }
        return ERROR_SUCCESS;
    }

private:
    struct Buffers {
        std::vector<wchar_t> name;
        std::vector<BYTE> data;
    };

    // Buffers as large as the key's longest value name and data.
    Buffers value_buffers() const {
        DWORD max_name = 0;
        DWORD max_data = 0;
        if (RegQueryInfoKeyW(key_, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &max_name, &max_data,
                             nullptr, nullptr) != ERROR_SUCCESS) {
            max_name = 255;
            max_data = 1024;
        }
        return Buffers{std::vector<wchar_t>(std::max<DWORD>(max_name, 1) + 1), std::vector<BYTE>(std::max<DWORD>(max_data, 1))};
    }

    // The value at `index` into the buffers, which grow when the value grew since they were made.
    LONG read_value(DWORD index, Buffers* buffers, DWORD* name_length, DWORD* type, DWORD* data_size) const {
        for (;;) {
            *name_length = static_cast<DWORD>(buffers->name.size());
            *data_size = static_cast<DWORD>(buffers->data.size());
            *type = REG_NONE;
            const LONG rc = RegEnumValueW(key_, index, buffers->name.data(), name_length, nullptr, type,
                                          buffers->data.data(), data_size);
            if (rc != ERROR_MORE_DATA) return rc;
            // The name or the data grew since the key was asked: make both larger and try again.
            const bool name_can_grow = buffers->name.size() < kMaxNameChars;
            const std::size_t wanted = std::max<std::size_t>(*data_size, buffers->data.size() * 2);
            if (!name_can_grow && wanted <= buffers->data.size()) return rc;
            if (name_can_grow) buffers->name.resize(std::min<std::size_t>(buffers->name.size() * 2, kMaxNameChars));
            buffers->data.resize(wanted);
        }
    }

    HKEY key_;
    REGSAM access_;
};

class WinRegistry : public Registry {
public:
    long open_key(RegRoot root, const std::u16string& path, RegView view,
                  std::unique_ptr<RegistryKey>* key) const override {
        if (key) key->reset();
        REGSAM access = KEY_READ;
        if (view == RegView::View64) access |= KEY_WOW64_64KEY;
        if (view == RegView::View32) access |= KEY_WOW64_32KEY;
        HKEY hive = root == RegRoot::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
        HKEY handle = nullptr;
        const LONG rc = RegOpenKeyExW(hive, wide(path), 0, access, &handle);
        if (rc != ERROR_SUCCESS) return rc;
        if (key) {
            *key = std::make_unique<WinKey>(handle, access);
        } else {
            RegCloseKey(handle);
        }
        return ERROR_SUCCESS;
    }
};

}  // namespace

std::shared_ptr<const Registry> system_registry() {
    // One object for the process, never freed: the holders share it without owning it.
    static const WinRegistry registry;
    static const std::shared_ptr<const Registry> shared(&registry, [](const Registry*) {});
    return shared;
}

}  // namespace keelgate::platform
