#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lf {

// A flat map from text keys to a 32-bit integer or a text: everything the game
// remembers between runs. Reads never fail (an absent key, or one holding the
// other kind, gives the caller's default). Main thread only.
class KeyValueStore {
public:
    using Value = std::variant<int32_t, std::string>;

    virtual ~KeyValueStore() = default;

    virtual std::optional<Value> Get(std::string_view key) const = 0;
    // Stores the value; false when it could not be made durable (logged; the
    // value still reads back for the rest of the run).
    virtual bool Set(std::string_view key, const Value& value) = 0;
    // Every key in key order.
    virtual std::vector<std::pair<std::string, Value>> All() const = 0;

    // Groups writes into one transaction until the matching EndBatch; batches nest.
    virtual void BeginBatch() {}
    virtual bool EndBatch() { return true; }
    // Makes every write so far durable even against losing power.
    virtual bool Flush() { return true; }
    // Writes refused since the store was opened (they still read back for this run),
    // and why the first was refused; 0 and empty while everything reported was kept.
    virtual int LostWrites() const { return 0; }
    virtual std::string SaveProblem() const { return {}; }
    // Opened for reading only (a read-only data folder): every write will be refused.
    virtual bool ReadOnly() const { return false; }

    bool HasKey(std::string_view key) const { return Get(key).has_value(); }
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool SetInt(std::string_view key, int32_t value) { return Set(key, Value{value}); }
    bool SetString(std::string_view key, std::string_view value) { return Set(key, Value{std::string(value)}); }
};

// Writes made while it lives go to the store as one transaction.
class StoreBatch {
public:
    explicit StoreBatch(KeyValueStore& store) : _store(store) { _store.BeginBatch(); }
    ~StoreBatch() { _store.EndBatch(); }
    StoreBatch(const StoreBatch&) = delete;
    StoreBatch& operator=(const StoreBatch&) = delete;

private:
    KeyValueStore& _store;
};

// The store for tests and for runs without a usable data folder: nothing survives the process.
class MemoryStore final : public KeyValueStore {
public:
    std::optional<Value> Get(std::string_view key) const override;
    bool Set(std::string_view key, const Value& value) override;
    std::vector<std::pair<std::string, Value>> All() const override;

private:
    std::map<std::string, Value, std::less<>> _values;
};

// The process-wide store the game reads and writes. A MemoryStore until one is installed.
class Store {
public:
    static KeyValueStore& Current();
    // Installs a store; returns the previous one (null for the built-in memory store).
    static std::unique_ptr<KeyValueStore> Install(std::unique_ptr<KeyValueStore> store);
    // Opens the save store of a data folder (creating both when missing) and installs it.
    // Falls back to a memory store, with an error in the log, when the folder cannot be used.
    // Returns false in that case.
    static bool OpenDataDir(const std::string& dataDir);
    // Why the data folder named to OpenDataDir saves nothing this run (empty when it saves, or when
    // no folder was named); Install clears it.
    static const std::string& OpenProblem();
    // Whether what the player does now may not be kept: the named folder saves nothing, the store
    // is read-only, or it has refused a write.
    static bool CannotSave();
    // Name of the database file inside the data folder.
    static constexpr const char* kFileName = "store.sqlite";
};

}  // namespace lf
