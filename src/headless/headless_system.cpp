/*
 * Builds the shared state of a headless desktop around its root folder.
 */
#include "headless/headless_system.h"

namespace quillo {

HeadlessSystem::HeadlessSystem(GbText rootFolder) : root(std::move(rootFolder)) {}

}  // namespace quillo
