/*
 * Gives each ad kind the lower-case word used in test unit names and warnings; a value outside the
 * enum gives "?".
 */
#include "engine/ads/ad_types.h"

namespace engine {

const char* ToString(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "banner";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::RewardedVideo:
            return "video";
        case AdKind::Native:
            return "native";
    }
    return "?";
}

}  // namespace engine
