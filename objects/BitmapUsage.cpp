/*
 * Gives each shared fill-bitmap record a run-wide id and counts the live records. It also keeps id
 * tables for snapshots and weak usage lists that drop records once they have expired.
 */
#include "objects/BitmapUsage.h"

#include "platform/Bitmap.h"

#include <algorithm>

namespace {

uint32_t LastId = 0;
int Live = 0;

uint32_t NextId()
{
    // After wrapping around, the counter skips 0.
    if (++LastId == 0)  // 0 never names a record
        ++LastId;
    return LastId;
}

} // namespace

TBitmapUsage::TBitmapUsage(std::unique_ptr<TBitmap> bm) : BM(std::move(bm)), Id(NextId()) { ++Live; }

TBitmapUsage::~TBitmapUsage() { --Live; }

int TBitmapUsage::LiveCount() { return Live; }

void TFillBitmapTable::Add(const TBitmapShare& record)
{
    // A null record is ignored. For an id already in the table, emplace keeps the existing entry.
    if (record)
        Records.emplace(record->Id, record);
}

// A duplicate id keeps this table's entry.
void TFillBitmapTable::Add(const TFillBitmapTable& andere) { Records.insert(andere.Records.begin(), andere.Records.end()); }

TBitmapShare TFillBitmapTable::Find(uint32_t id) const
{
    const auto it = Records.find(id);
    return it == Records.end() ? TBitmapShare() : it->second;
}

void TBitmapUsageList::Add(const TBitmapShare& record)
{
    // Expired entries are pruned first, so the list does not fill with records that are gone.
    Prune();
    Records.push_back(record);
}

int TBitmapUsageList::Count() const
{
    return int(std::count_if(Records.begin(), Records.end(), [](const auto& r) { return !r.expired(); }));
}

void TBitmapUsageList::Prune()
{
    std::erase_if(Records, [](const auto& r) { return r.expired(); });
}
