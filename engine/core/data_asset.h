#pragma once
// The base of data assets: typed records kept as content files, loaded by
// path and shared (engine/core/resources.h). A data asset type lists its
// members like a nested record:
//   struct RampData : engine::DataAsset {
//       float angle = 30; std::vector<engine::TextAssetPtr> texts;
//       template <typename V> void Visit(V&& v) { v("angle", angle); v("texts", texts); }
//   };
#include <memory>
#include <string>

namespace engine {

class DataAsset {
public:
    virtual ~DataAsset() = default;
    const std::string& path() const { return path_; }
    const std::string& name() const { return name_; }
    // Runs once, after the members were read.
    virtual void OnLoaded() {}

private:
    friend class Resources;
    std::string path_, name_;
};
using DataAssetPtr = std::shared_ptr<DataAsset>;

}  // namespace engine
