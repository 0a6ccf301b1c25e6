// Style sheet of a sensor's switch button ("EGI SENSOR", "GPS SENSOR"),
// which follows its panel's state: green while the sensor is on, red while
// it is off.
#ifndef SENSORBENCH_SENSOR_BUTTON_STYLE_H
#define SENSORBENCH_SENSOR_BUTTON_STYLE_H

inline const char* sensorButtonStyle(bool sensorOn) {
  return sensorOn ? "background-color: green; color: gold; font-weight: bold; "
                  : "background-color: red; color: gold; font-weight: bold; ";
}

#endif
