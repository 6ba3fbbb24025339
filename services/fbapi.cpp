/*
 * Passes sharing, rating and analytics events on to the social and link services. Each service is
 * looked up at the call, so a missing one turns the call into nothing. The app is activated once
 * the SDK is initialised: at once in Awake, or from the initialisation callback.
 */
#include "services/fbapi.h"

#include "platform/core/engine.h"
#include "platform/sdk/device_platform.h"
#include "platform/sdk/social_sdk.h"
#include "platform/sdk/url_opener.h"

namespace sp {

namespace {

SocialSdk* Social(const Component& c) {
  return c.engine().Service<SocialSdk>();
}

}  // namespace

void FBAPI::Awake() {
  Instance = this;
  SocialSdk* sdk = Social(*this);
  if (!sdk) {
    engine().log.Warning("FBAPI: no social network service is provided; no events this run");
    return;
  }
  // The callback holds the SDK pointer and not this component, so it does not depend on the
  // component still existing.
  if (sdk->IsInitialized())
    sdk->ActivateApp();
  else
    sdk->Init([sdk] { sdk->ActivateApp(); });
}

void FBAPI::OnEnable() {
  // Runs at every enable, so switching the object off and on initialises again.
  if (SocialSdk* sdk = Social(*this)) sdk->Init([] {}, [](bool) {});
}

FBAPI::~FBAPI() {
  if (Instance == this) Instance = nullptr;
}

const std::string& FBAPI::Link() const {
  return ForPlatform(CurrentPlatform(), linkIOS, linkADR);
}

void FBAPI::OnClickShare() {
  if (SocialSdk* sdk = Social(*this)) sdk->ShareLink(Link(), "", "");
}

void FBAPI::Ratting() {
  if (UrlOpener* opener = engine().Service<UrlOpener>()) opener->Open(Link());
}

void FBAPI::PostEvent(const std::string& stringPost) {
  if (SocialSdk* sdk = Social(*this))
    sdk->LogAppEvent("fb_mobile_tutorial_completion", std::nullopt,
                     {{"fb_content_id", stringPost}});
}

void FBAPI::PostEvent_String(const std::string& str) {
  SocialSdk* sdk = Social(*this);
  if (sdk && sdk->IsInitialized()) sdk->LogAppEvent(std::to_string(vesion) + str, 1.0f, {});
}

}  // namespace sp
