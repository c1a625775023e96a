// A bag of handles disposed together, typically one per component or service. After `Dispose`
// the bag stays disposed: anything added later is disposed at once, so late subscriptions made
// by a dying owner cannot leak.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/IDisposable.h"
#include "engine/reactive/Disposable.h"

namespace engine {

class CompositeDisposable : public IDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    // Destroying the bag disposes what it holds.
    ~CompositeDisposable() override;

    void Add(Disposable item);
    // Takes `item` out and disposes it; false when the bag does not hold it.
    bool Remove(const Disposable& item);
    bool Contains(const Disposable& item) const;
    // Disposes everything held; the bag stays usable.
    void Clear();
    // Disposes everything held and everything added from now on.
    void Dispose() override;

    bool IsDisposed() const { return disposed_; }
    std::size_t Count() const { return items_.size(); }

private:
    void DisposeAll();
    std::vector<Disposable> items_;
    bool disposed_ = false;
};

}  // namespace engine
