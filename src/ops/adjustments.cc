/*
 * Rewrites a roster in place by handing EditAllRecords a small edit to apply to each record; the
 * age and contract edits pass over empty slots, while clearing hits does not.
 */
#include "ops/adjustments.h"

#include "data/batch.h"
#include "data/records.h"
#include "data/text.h"

namespace qvr {

void ZeroHits(const std::string& roster, FileKeeper& keeper) {
  EditAllRecords<TRosPlayer>(roster, keeper, [](TRosPlayer& p) { p.Hits = 0; });
}

void ChangeAge(const std::string& roster, bool increase, FileKeeper& keeper) {
  // Added as an int, so ClampToByte gets the full sum.
  const int step = increase ? 1 : -1;
  EditAllRecords<TRosPlayer>(roster, keeper, [step](TRosPlayer& p) {
    if (!IsEmpty(p)) p.Age = ClampToByte(p.Age + step);
  });
}

void ChangeContract(const std::string& roster, bool increase, FileKeeper& keeper) {
  const int step = increase ? 1 : -1;
  EditAllRecords<TRosPlayer>(roster, keeper, [step](TRosPlayer& p) {
    if (!IsEmpty(p)) p.Contract = ClampToByte(p.Contract + step);
  });
}

}  // namespace qvr
