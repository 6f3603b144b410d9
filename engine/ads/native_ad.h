#pragma once
// A native ad: the parts a panel shows, and the views registered as click
// areas of each part.
#include <map>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/render/texture.h"

namespace engine {

class GameObject;

enum class NativeAdPart {
    Headline,
    Body,
    CallToAction,
    Store,
    Price,
    Advertiser,
    StarRating,
    Icon,
    Image,
    AdChoices
};

struct NativeAd {
    std::string headline;
    std::string body;
    std::string callToAction;
    std::string store;
    std::string price;
    std::string advertiser;
    double starRating = -1;  // negative: no rating
    TexturePtr icon;
    std::vector<TexturePtr> images;
    TexturePtr adChoicesLogo;

    // False for no object.
    bool RegisterClickArea(NativeAdPart part, GameObject* view);
    GameObject* ClickArea(NativeAdPart part) const;

  private:
    std::map<NativeAdPart, AnyHandle> clickAreas_;
};

}  // namespace engine
