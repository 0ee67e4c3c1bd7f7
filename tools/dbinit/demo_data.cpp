/*
 * Joins the three demo parts in loading order: house, menu, customers.
 */
#include "demo_data.h"

QList<DemoTable> demoRestaurant() { return demoHouse() + demoMenu() + demoCustomers(); }
