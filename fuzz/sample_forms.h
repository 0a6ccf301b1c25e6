// Every serialized form of every struct of the message types, as a list the
// targets pick from by one input byte.
//
// A form turns a sample into what the readers and writers of that form take:
// the sample itself, or its KeyOnly or NestedKeyOnly wrapper.
#ifndef SAMPLE_FORMS_H
#define SAMPLE_FORMS_H

#include "FaceMessageTypeSupportImpl.h"

#include <cstddef>

namespace sample_forms {

using OpenDDS::DCPS::KeyOnly;
using OpenDDS::DCPS::NestedKeyOnly;

template <typename T>
struct Full {
  using Type = T;
  static constexpr const char* name = "full";
  static T& reading(T& value) { return value; }
  static const T& writing(const T& value) { return value; }
};

template <typename T>
struct Key {
  using Type = T;
  static constexpr const char* name = "key";
  static KeyOnly<T> reading(T& value) { return KeyOnly<T>(value); }
  static KeyOnly<const T> writing(const T& value) { return KeyOnly<const T>(value); }
};

template <typename T>
struct NestedKey {
  using Type = T;
  static constexpr const char* name = "nested_key";
  static NestedKeyOnly<T> reading(T& value) { return NestedKeyOnly<T>(value); }
  static NestedKeyOnly<const T> writing(const T& value) { return NestedKeyOnly<const T>(value); }
};

template <typename... Forms>
struct FormList {
  static constexpr std::size_t size = sizeof...(Forms);

  // Calls visitor(Form{}) for the form at index (taken modulo the size).
  template <typename Visitor>
  static void visit(std::size_t index, Visitor&& visitor) {
    std::size_t i = 0;
    index %= size;
    ((i++ == index ? (visitor(Forms{}), 0) : 0), ...);
  }
};

template <typename... A, typename... B>
FormList<A..., B...> operator+(FormList<A...>, FormList<B...>) {
  return {};
}

// Nested structs have no KeyOnly form: only topic types are samples.
// NAVTOPICS_EARLIER picks the types of the earlier library.
using namespace Messenger;
using NestedForms = FormList<Full<pos_t>, NestedKey<pos_t>, Full<att_t>, NestedKey<att_t>,
                             Full<acc_t>, NestedKey<acc_t>, Full<speed_t>, NestedKey<speed_t>>;
template <typename... Topics>
using WithTopics =
    decltype((NestedForms{} + ... + FormList<Full<Topics>, Key<Topics>, NestedKey<Topics>>{}));
#ifdef NAVTOPICS_EARLIER
using AllForms = WithTopics<Position_EGI, Position_GPS, Message>;
#else
using AllForms = WithTopics<Position_EGI, Position_GPS, Monitor>;
#endif

}  // namespace sample_forms

#endif
