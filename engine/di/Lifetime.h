// How long the container keeps what it creates for a registration.
//   Transient: a new object for every resolution; the container keeps nothing.
//   Singleton: one object for the registering scope and every scope below it, made at the first
//              resolution with the registering scope's services.
//   Scoped:    one object per scope that resolves it; a child resolving a parent's scoped
//              registration gets its own object, built from the child's services.
#pragma once

namespace engine {

enum class Lifetime { Transient = 0, Singleton = 1, Scoped = 2 };

}  // namespace engine
