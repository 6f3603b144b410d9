#pragma once
// A typed value bound to one preference key: read once when made, served
// from memory afterwards, written through on every real change, after which
// its change event runs.
#include <cmath>
#include <string>

#include "engine/core/events.h"
#include "toolkit/data_storage.h"

namespace toolkit {

template <typename T>
bool SameValue(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(a) && std::isnan(b)) return true;
    }
    return a == b;
}

template <typename T>
class StoredValue {
  public:
    virtual ~StoredValue() = default;

    const T& Value() const { return _valueHashed; }
    void SetValue(const T& v) {
        if (SameValue(v, _valueHashed)) return;
        _valueHashed = v;
        Store(_id, v);
        OnValueChangedEvent.Invoke();
    }
    void Reset() { SetValue(_defaultValue); }
    const std::string& id() const { return _id; }

    engine::SerialEvent<> OnValueChangedEvent;

  protected:
    StoredValue(std::string id, DataStorage* storage, T defaultValue)
        : _dataStorage(storage), _id(std::move(id)), _defaultValue(std::move(defaultValue)) {}
    // Subclasses call this at the end of their constructor: the one read.
    void ReadInitial() { _valueHashed = Read(_id, _defaultValue); }

    virtual void Store(const std::string& key, const T& value) = 0;
    virtual T Read(const std::string& key, const T& defaultValue) = 0;

    DataStorage* _dataStorage;
    std::string _id;
    T _defaultValue;
    T _valueHashed{};
};

template <typename T>
class BasicStoredValue : public StoredValue<T> {
  public:
    BasicStoredValue(std::string id, DataStorage* storage, T defaultValue)
        : StoredValue<T>(std::move(id), storage, std::move(defaultValue)) {
        this->ReadInitial();
    }

  protected:
    void Store(const std::string& key, const T& value) override { this->_dataStorage->SetValue(key, value); }
    T Read(const std::string& key, const T& defaultValue) override {
        return this->_dataStorage->GetValue(key, defaultValue);
    }
};

using StoredBoolValue = BasicStoredValue<bool>;
using StoredIntValue = BasicStoredValue<int>;
using StoredFloatValue = BasicStoredValue<float>;
using StoredStringValue = BasicStoredValue<std::string>;

// A date-time in ticks of 100 ns since 0001-01-01, kept as decimal text. A
// text that does not parse is logged and reads as the default.
class StoredDateTimeValue : public StoredValue<int64_t> {
  public:
    StoredDateTimeValue(std::string id, DataStorage* storage, int64_t defaultTicks);

  protected:
    void Store(const std::string& key, const int64_t& value) override;
    int64_t Read(const std::string& key, const int64_t& defaultValue) override;
};

// The same change-detecting value without storage.
template <typename T>
class HashedValue {
  public:
    explicit HashedValue(T initial = T{}) : _valueHashed(std::move(initial)) {}
    const T& Value() const { return _valueHashed; }
    void SetValue(const T& v) {
        if (SameValue(v, _valueHashed)) return;
        _valueHashed = v;
        OnValueChangedEvent.Invoke();
    }
    engine::SerialEvent<> OnValueChangedEvent;

  private:
    T _valueHashed;
};

}  // namespace toolkit
