/*
 * Packs the build's HOG_ macros into one BuildSettings, in field order.
 */
#include "platform/BuildSettings.h"

namespace platform {

BuildSettings BuildSettings::fromBuild() {
  return {HOG_SERVER_URL, HOG_PUSH_APP_ID, HOG_PUSH_CREDENTIAL, HOG_PUSH_SENDER_ID, HOG_SOCIAL_PAGE_URL};
}

}  // namespace platform
