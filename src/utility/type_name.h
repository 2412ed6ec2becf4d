#pragma once

#include <string>
#include <typeinfo>

namespace utility_detail {

/// The demangled, namespace-qualified name of a mangled type name ("Varnock::Foo").
std::string Demangle(const char* mangled);

}  // namespace utility_detail

/// The namespace-qualified name of T, as written in code ("Varnock::Managers::Foo").
template <class T>
const std::string& QualifiedTypeName() {
    static const std::string name = utility_detail::Demangle(typeid(T).name());
    return name;
}
