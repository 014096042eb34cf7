/*
 * Joins the launch options' server address and an endpoint path, reading the options anew at each
 * call.
 */
#include "server/ServerUrl.h"

#include "engine/app/LaunchOptions.h"

std::string ServerUrl::base() { return withSlash(eng::LaunchOptions::current().serverUrl); }

std::string ServerUrl::of(const std::string& path) { return base() + path; }

std::string ServerUrl::withSlash(const std::string& url) {
  if (url.empty() || url.back() == '/') return url;
  return url + "/";
}
