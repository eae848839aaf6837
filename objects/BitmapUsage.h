#pragma once
// Shared fill bitmaps. An object and the undo snapshots that refer to it
// share one record; the record and its picture go when the last share goes.
// Snapshots name a record by its id, which stays valid for the whole run.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class TBitmap;

class TBitmapUsage {
public:
    explicit TBitmapUsage(std::unique_ptr<TBitmap> bm);
    ~TBitmapUsage();
    TBitmapUsage(const TBitmapUsage&) = delete;
    TBitmapUsage& operator=(const TBitmapUsage&) = delete;

    // The picture; replaced in place when it is turned, so every share sees it.
    std::unique_ptr<TBitmap> BM;
    const uint32_t Id;

    // Records alive in this process (for checks that nothing leaks).
    static int LiveCount();
};

using TBitmapShare = std::shared_ptr<TBitmapUsage>;

// The records a snapshot stream names by id. Writing a snapshot adds each
// record it names; reading one resolves ids only against this table, so a
// snapshot keeps exactly the records it refers to alive.
class TFillBitmapTable {
public:
    void Add(const TBitmapShare& record);
    void Add(const TFillBitmapTable& andere);
    // Empty when the id is not in the table.
    TBitmapShare Find(uint32_t id) const;
    int Count() const { return int(Records.size()); }
    void Clear() { Records.clear(); }

private:
    std::map<uint32_t, TBitmapShare> Records;
};

// The owner's (board's or group's) list of the fill bitmaps its objects use.
// It does not keep them alive: a record nothing else uses is gone.
class TBitmapUsageList {
public:
    void Add(const TBitmapShare& record);
    // Records still in use.
    int Count() const;

private:
    void Prune();
    std::vector<std::weak_ptr<TBitmapUsage>> Records;
};
