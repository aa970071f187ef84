// The common base of everything a list can own and the deletion protocol can ask about: object windows
// and the plain model objects that lists hold.
#pragma once

namespace framework {

class list_object
{
  public:
    list_object() = default;
    list_object(const list_object&) = delete;
    list_object& operator=(const list_object&) = delete;
    virtual ~list_object() = default;

    /// False when this object, or something it holds, refers to `object`, so that it must not go.
    virtual bool delete_ok(const list_object* object)
    {
        (void)object;
        return true;
    }
};

} // namespace framework
