/*
 * Turns the words of the --ads and --reward options into values; the match is exact and
 * case-sensitive.
 */
#include "platform/sdk/sdk_options.h"

namespace sp {

// An optional holding false still tests as true, so check for a value first and then read it.
std::optional<bool> ParseAdsFill(std::string_view word) {
  if (word == "fill") return true;
  if (word == "nofill") return false;
  return std::nullopt;
}

std::optional<RewardOutcome> ParseRewardOutcome(std::string_view word) {
  if (word == "finished") return RewardOutcome::Finished;
  if (word == "skipped") return RewardOutcome::Skipped;
  if (word == "failed") return RewardOutcome::Failed;
  return std::nullopt;
}

}  // namespace sp
